package tavik.awt;

import java.awt.Component;
import java.awt.GraphicsConfiguration;
import java.awt.geom.AffineTransform;

/**
 * A component's size in device pixels: its size times the scale of its graphics configuration's
 * default transform, rounded (1 where it has no configuration yet).
 */
final class DevicePixels {
    private DevicePixels() {}

    static int width(Component component) {
        return (int) Math.round(component.getWidth() * transform(component).getScaleX());
    }

    static int height(Component component) {
        return (int) Math.round(component.getHeight() * transform(component).getScaleY());
    }

    private static AffineTransform transform(Component component) {
        GraphicsConfiguration gc = component.getGraphicsConfiguration();
        return gc == null ? new AffineTransform() : gc.getDefaultTransform();
    }
}
