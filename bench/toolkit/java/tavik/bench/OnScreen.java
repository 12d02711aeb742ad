package tavik.bench;

import java.awt.AWTException;
import java.awt.Color;
import java.awt.Component;
import java.awt.EventQueue;
import java.awt.Point;
import java.awt.Robot;
import java.awt.Window;
import java.lang.reflect.InvocationTargetException;
import java.util.Locale;

/**
 * The benches' windows on the screen: showing one at the top left and waiting until its
 * component is there at its size, looking at the scene on it with a Robot, and running on the
 * event dispatch thread. Public and free of tavik's classes, like {@link ScenePicture}: the
 * peer's panel is compiled with it.
 */
public final class OnScreen {
    private OnScreen() {}

    /**
     * Shows the window and waits until the component is on the screen at the given size.
     *
     * @throws IllegalStateException if it is not within 5 s
     */
    public static void show(Window window, Component component, int width, int height) throws InterruptedException {
        onEventThread(() -> {
            window.pack();
            window.setLocation(0, 0);
            window.setVisible(true);
        });
        for (int i = 0; i < 500 && !(component.isShowing() && component.getWidth() == width
                && component.getHeight() == height); i++) {
            Thread.sleep(10);
        }
        if (!component.isShowing()) throw new IllegalStateException("the window did not appear");
        if (component.getWidth() != width || component.getHeight() != height) {
            throw new IllegalStateException(String.format(Locale.ROOT, "the component is %dx%d on the screen, not %dx%d",
                    component.getWidth(), component.getHeight(), width, height));
        }
        Thread.sleep(200);
    }

    /**
     * Checks that the component shows the scene at its centre (see {@link ScenePicture#showsScene}).
     *
     * @throws IllegalStateException naming the component and the colour it shows otherwise
     */
    public static void checkShowsScene(Component component, String what) {
        Point at = component.getLocationOnScreen();
        Color c = robot().getPixelColor(at.x + component.getWidth() / 2, at.y + component.getHeight() / 2);
        if (!ScenePicture.showsScene(c)) {
            throw new IllegalStateException(what + " shows " + ScenePicture.rgb(c) + " at its centre, not the scene");
        }
    }

    private static Robot robot;

    private static synchronized Robot robot() {
        if (robot == null) {
            try {
                robot = new Robot();
            } catch (AWTException e) {
                throw new IllegalStateException("no Robot to look at the screen: " + e.getMessage(), e);
            }
        }
        return robot;
    }

    /** Runs the action on the event dispatch thread and waits for it. */
    public static void onEventThread(Runnable action) throws InterruptedException {
        try {
            EventQueue.invokeAndWait(action);
        } catch (InvocationTargetException e) {
            throw new IllegalStateException("on the event dispatch thread: " + e.getCause(), e.getCause());
        }
    }
}
