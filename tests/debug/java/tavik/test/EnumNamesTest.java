package tavik.test;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.lang.reflect.Field;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.Test;
import tavik.GLConstants;

/**
 * The names the debug build's messages give enumerants (the generated table of the registry's
 * enumerants, checks/enum_names.cpp) are constants of GLConstants (made from the system
 * headers) with the same values: a program can look up every name a message shows.
 */
class EnumNamesTest {
    static final Pattern ENTRY = Pattern.compile("\\{0x([0-9A-F]+)u, \"(GL_\\w+)\"\\}");

    @Test
    void everyNameIsAConstantOfThatValue() throws IOException {
        String table = Files.readString(Path.of(System.getProperty("tavik.test.enumNames")));
        Matcher m = ENTRY.matcher(table);
        int entries = 0;
        List<String> wrong = new ArrayList<>();
        while (m.find()) {
            entries++;
            long value = Long.parseLong(m.group(1), 16);
            String name = m.group(2);
            try {
                Field field = GLConstants.class.getField(name);
                long constant = field.getType() == int.class ? field.getInt(null) & 0xFFFFFFFFL : field.getLong(null);
                if (constant != value)
                    wrong.add(name + " is " + field.get(null) + " in GLConstants, 0x" + m.group(1) + " in the table");
            } catch (NoSuchFieldException | IllegalAccessException e) {
                wrong.add(name + " is not in GLConstants");
            }
        }
        assertTrue(entries > 1000, "entries read: " + entries);
        assertEquals(List.of(), wrong);
    }
}
