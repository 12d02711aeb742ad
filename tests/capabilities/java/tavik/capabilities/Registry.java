package tavik.capabilities;

import java.io.File;
import java.util.ArrayList;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Set;
import java.util.regex.Pattern;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/** What the Khronos registry (gl.xml, -Dtavik.test.registry) says, read here on its own. */
final class Registry {
    private static final Pattern DESKTOP = Pattern.compile("(^|\\|)gl(\\||$)");

    /** The names of the versions of OpenGL ("GL_VERSION_4_3") with their numbers. */
    final List<String[]> versions = new ArrayList<>();
    /** The extensions that desktop OpenGL has. */
    final Set<String> extensions = new LinkedHashSet<>();
    /** The commands that the versions past OpenGL 1.1 bring. */
    final Set<String> laterCommands = new LinkedHashSet<>();

    Registry() throws Exception {
        Document document = DocumentBuilderFactory.newInstance().newDocumentBuilder()
                .parse(new File(System.getProperty("tavik.test.registry")));
        Set<String> earlier = new LinkedHashSet<>();
        NodeList features = document.getElementsByTagName("feature");
        for (int i = 0; i < features.getLength(); i++) {
            Element feature = (Element) features.item(i);
            if (!feature.getAttribute("api").equals("gl")) continue;
            String number = feature.getAttribute("number");
            versions.add(new String[] {feature.getAttribute("name"), number});
            NodeList requires = feature.getElementsByTagName("require");
            for (int j = 0; j < requires.getLength(); j++) {
                NodeList commands = ((Element) requires.item(j)).getElementsByTagName("command");
                for (int k = 0; k < commands.getLength(); k++) {
                    String name = ((Element) commands.item(k)).getAttribute("name");
                    if (number.compareTo("1.1") > 0 && !earlier.contains(name)) laterCommands.add(name);
                    earlier.add(name);
                }
            }
        }
        NodeList all = document.getElementsByTagName("extension");
        for (int i = 0; i < all.getLength(); i++) {
            Element extension = (Element) all.item(i);
            if (DESKTOP.matcher(extension.getAttribute("supported")).find())
                extensions.add(extension.getAttribute("name"));
        }
    }
}
