/*
 * SwingPanel: GL in a Swing window, beside Swing controls. A GLPanel is a lightweight Swing
 * component: its listener draws into a framebuffer of the panel's, and the panel paints the
 * frame as Swing paints the rest of the window, so it mixes with other components as any of
 * them does. Here a slider below it turns the orange square GL draws, and a label says by how
 * much; moving the slider repaints the panel, which draws a frame on the event thread. Swing
 * is made and used on the event thread only; closing the window disposes it, and the panel's
 * context goes with it.
 *
 * Run it with the tavik jar (the one with the native libraries inside) on the class path:
 *
 *     java -cp tavik-0.1.0.jar SwingPanel.java [picture.png]
 *
 * or compile it first:
 *
 *     javac -cp tavik-0.1.0.jar -d classes SwingPanel.java
 *     java -cp tavik-0.1.0.jar:classes tavik.examples.SwingPanel
 *
 * Given a PNG path, it sets the slider to 30 degrees, paints the window's content (the GL
 * panel above the controls) into an image, writes it to that file and exits.
 */
package tavik.examples;

import java.awt.BorderLayout;
import java.awt.Dimension;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.io.UncheckedIOException;
import javax.imageio.ImageIO;
import javax.swing.JComponent;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.JSlider;
import javax.swing.SwingUtilities;
import javax.swing.WindowConstants;
import tavik.OpenGL;
import tavik.awt.GLEventListener;
import tavik.awt.GLPanel;

public final class SwingPanel implements GLEventListener {
    /** The slider's value in picture mode. */
    private static final int PICTURE_DEGREES = 30;

    /** The square's turn, set by the slider on the event thread, read where the panel draws. */
    private volatile float degrees;

    public static void main(String[] args) throws Exception {
        File picture = args.length > 0 ? new File(args[0]) : null;
        SwingUtilities.invokeAndWait(() -> show(picture));
    }

    /** Makes and shows the window; in picture mode, writes the picture and disposes it. */
    private static void show(File picture) {
        SwingPanel square = new SwingPanel();
        GLPanel panel = new GLPanel();
        panel.setPreferredSize(new Dimension(400, 300));
        panel.setGLEventListener(square);

        JLabel label = new JLabel();
        JSlider slider = new JSlider(0, 360, 0);
        slider.addChangeListener(e -> {
            square.degrees = slider.getValue();
            label.setText("turned " + slider.getValue() + "\u00b0");
            panel.repaint();   // draws a frame with the new turn
        });
        slider.setValue(picture != null ? PICTURE_DEGREES : 15);
        JPanel controls = new JPanel();
        controls.add(slider);
        controls.add(label);

        JFrame frame = new JFrame("tavik: Swing panel");
        frame.setDefaultCloseOperation(WindowConstants.DISPOSE_ON_CLOSE);
        frame.add(panel, BorderLayout.CENTER);
        frame.add(controls, BorderLayout.SOUTH);
        frame.pack();
        frame.setVisible(true);   // the panel has its context from here on

        try {
            panel.display();   // the first frame here, so that a failure ends the program
            if (picture != null) writePicture((JComponent) frame.getContentPane(), picture);
        } catch (RuntimeException e) {
            frame.dispose();
            throw e;
        }
        if (picture != null) frame.dispose();
    }

    @Override
    public void resized(int width, int height) {
        OpenGL.glViewport(0, 0, width, height);
    }

    /** Draws the square, 0.6 of the panel's height across, turned by the slider's degrees. */
    @Override
    public void draw(int width, int height) {
        OpenGL.glClearColor(0.10f, 0.12f, 0.16f, 1);
        OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
        OpenGL.glMatrixMode(OpenGL.GL_MODELVIEW);
        OpenGL.glLoadIdentity();
        OpenGL.glScalef((float) height / Math.max(1, width), 1, 1);   // keeps the square square
        OpenGL.glRotatef(degrees, 0, 0, 1);
        OpenGL.glColor3f(1.0f, 0.6f, 0.2f);
        OpenGL.glRectf(-0.6f, -0.6f, 0.6f, 0.6f);
        int error = OpenGL.glGetError();
        if (error != OpenGL.GL_NO_ERROR) {
            throw new IllegalStateException(String.format("GL error 0x%04X", error));
        }
    }

    /** Paints the component as Swing would on the screen, into an image, and writes it. */
    private static void writePicture(JComponent component, File file) {
        BufferedImage image = new BufferedImage(component.getWidth(), component.getHeight(),
                BufferedImage.TYPE_INT_RGB);
        Graphics2D g = image.createGraphics();
        try {
            component.paint(g);
        } finally {
            g.dispose();
        }
        try {
            if (!ImageIO.write(image, "png", file)) throw new IllegalStateException("no PNG writer");
        } catch (IOException e) {
            throw new UncheckedIOException("writing " + file, e);
        }
        System.out.println("wrote " + file);
    }
}
