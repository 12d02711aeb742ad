package tavik.toolkit;

import java.awt.EventQueue;
import java.awt.Frame;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import tavik.awt.Animator;
import tavik.awt.GLCanvas;

/**
 * The program ChildExitTest runs in a JVM of its own: a frame animated by an Animator, closed
 * (and disposed, as a program's close handler does) when a line arrives on standard input.
 * Its main thread then returns: nothing but the end of AWT and the animator lets the JVM go.
 */
public final class AnimatedWindow {
    public static void main(String[] args) throws Exception {
        Frame frame = new Frame("tavik animated");
        GLCanvas canvas = new GLCanvas();
        canvas.setSize(120, 90);
        canvas.setGLEventListener(new Recorder());
        frame.add(canvas);
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                frame.dispose();
            }
        });
        EventQueue.invokeAndWait(() -> {
            frame.pack();
            frame.setVisible(true);
        });
        Shown.waitUntil(canvas::isShowing, "the canvas shows");
        Animator animator = new Animator(canvas);
        animator.start();
        Shown.waitUntil(() -> animator.statistics().frames() >= 5, "frames are drawn");
        System.out.println("animating");
        System.out.flush();
        new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8)).readLine();
        EventQueue.invokeLater(() -> frame.dispatchEvent(
                new WindowEvent(frame, WindowEvent.WINDOW_CLOSING)));
    }

    private AnimatedWindow() {}
}
