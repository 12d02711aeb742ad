package tavik.awt;

import tavik.ContextAttributes;
import tavik.OpenGL;

/**
 * What a component asks of its context beyond the pixel format: the attributes, and the
 * context whose objects it shares, if any. One rule for the canvas and the panel: how the
 * request is made and what a failure says.
 */
final class ContextRequest {
    /** Makes a context with the attributes, sharing with shareWith where it is not null. */
    interface Maker {
        long make(ContextAttributes attributes, OpenGL shareWith);
    }

    final ContextAttributes attributes;
    private volatile OpenGL shareWith;

    ContextRequest(ContextAttributes attributes) {
        if (attributes == null) throw new NullPointerException("attributes");
        this.attributes = attributes;
    }

    void shareWith(OpenGL context) {
        shareWith = context;
    }

    OpenGL sharedContext() {
        return shareWith;
    }

    /**
     * Makes the context; returns the maker's DC, or throws IllegalStateException saying why
     * there is none ("no GL context on the canvas for ...").
     */
    long make(String where, PixelFormat format, Maker maker) {
        OpenGL share = shareWith;
        String asked = "no GL context " + where + " for " + format
                + (attributes.equals(ContextAttributes.DEFAULT) ? "" : ", " + attributes)
                + (share == null ? "" : ", sharing objects");
        long dc;
        try {
            dc = maker.make(attributes, share);
        } catch (IllegalArgumentException e) {
            throw new IllegalStateException(asked + ": " + e.getMessage(), e);
        }
        if (dc == 0) {
            throw new IllegalStateException(asked + (attributes.equals(ContextAttributes.DEFAULT) && share == null
                    ? "" : " (the driver may lack that version, profile or flag; the debug build's log says why)"));
        }
        return dc;
    }

    /** init or initOffscreen's call for the request: without a share context, or with one. */
    static long init(OpenGL gl, java.awt.Component canvas, PixelFormat f, int depth, int stencil, int samples,
            ContextAttributes attributes, OpenGL shareWith) {
        if (shareWith == null && attributes.equals(ContextAttributes.DEFAULT)) {
            return canvas == null ? gl.initOffscreen(f.red(), f.green(), f.blue(), depth, stencil, samples)
                    : gl.init(canvas, f.red(), f.green(), f.blue(), depth, stencil, samples);
        }
        if (canvas == null) {
            return shareWith == null
                    ? gl.initOffscreen(f.red(), f.green(), f.blue(), depth, stencil, samples, attributes)
                    : gl.initOffscreen(f.red(), f.green(), f.blue(), depth, stencil, samples, attributes, shareWith);
        }
        return shareWith == null
                ? gl.init(canvas, f.red(), f.green(), f.blue(), depth, stencil, samples, attributes)
                : gl.init(canvas, f.red(), f.green(), f.blue(), depth, stencil, samples, attributes, shareWith);
    }
}
