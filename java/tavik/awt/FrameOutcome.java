package tavik.awt;

/** What one frame of a component came to, for {@link Animator}. */
enum FrameOutcome {
    /** A frame was drawn. */
    DRAWN,
    /** Nothing to draw now (no listener, or no pixels): try again a little later. */
    IDLE,
    /** The component has no context: an animator draws it again once it has one. */
    NO_CONTEXT
}
