"""The call table: a recording entry for every command (tests/calls/record.h notes each call
as text), and a Java test that calls every generated form with its own distinct values and
checks the record, the values written back and the result. What the test expects is worked
out here from the registry's prototypes and the values given, apart from the natives, so a
native that drops, swaps or converts an argument wrongly fails."""

import re
import struct

import forms as F
import registry


UNSIGNED = {"GLenum", "GLbitfield", "GLuint", "GLushort", "GLubyte", "GLuint64", "GLboolean"}
SIGNED = {"GLint", "GLsizei", "GLshort", "GLbyte", "GLint64", "GLintptr", "GLsizeiptr", "GLchar"}
BITS = {"GLenum": 32, "GLbitfield": 32, "GLuint": 32, "GLushort": 16, "GLubyte": 8, "GLuint64": 64,
        "GLboolean": 8, "GLint": 32, "GLsizei": 32, "GLshort": 16, "GLbyte": 8, "GLint64": 64,
        "GLintptr": 64, "GLsizeiptr": 64, "GLchar": 8}  # fmt: skip

# Values the extent rules read as something other than counts: a pixel format and type of a
# known size, evaluator targets with points of 3 values.
FRIENDLY = {"format": 0x1908, "type": 0x1401}  # GL_RGBA, GL_UNSIGNED_BYTE
FRIENDLY_TARGETS = {"glMap1d": 0x0D97, "glMap1f": 0x0D97, "glMap2d": 0x0DB7, "glMap2f": 0x0DB7}
NOT_COUNTS = {"pname", "target", "query", "map", "program", "location", "buffer", "uniformBlockIndex",
              "level", "internalformat", "index"}

ARRAY_LENGTH = 1024


def memory_byte(i):
    return (i * 13 + 7) & 0xFF


def element_value(element, i):
    """The Java test arrays' contents: element i of each type."""
    return {
        "int": 1000 + i, "short": 300 + i, "byte": i + 1, "long": 0x200000000 + i,
        "float": 0.5 + i, "double": 0.25 + i, "boolean": i % 2 == 0,
    }[element]  # fmt: skip


ARRAY_FILL = {
    "int": "1000 + i", "short": "(short) (300 + i)", "byte": "(byte) (i + 1)", "long": "0x200000000L + i",
    "float": "0.5f + i", "double": "0.25 + i", "boolean": "i % 2 == 0",
}  # fmt: skip

JAVA_PACK = {"int": "<i", "short": "<h", "byte": "<b", "long": "<q", "float": "<f", "double": "<d"}
C_PACK = {"GLint": "<i", "GLsizei": "<i", "GLuint": "<I", "GLenum": "<I", "GLfloat": "<f", "GLdouble": "<d",
          "GLshort": "<h", "GLushort": "<H", "GLbyte": "<b", "GLubyte": "<B", "GLchar": "<B", "GLboolean": "<B",
          "GLint64": "<q", "GLuint64": "<Q", "GLintptr": "<q", "GLsizeiptr": "<q", "GLbitfield": "<I"}  # fmt: skip


def c_real(base, value):
    return "%.17g" % value if base == "GLdouble" else "%.9g" % value


def print_scalar(base, value):
    """How the record prints a scalar of C type base that Java gave as value."""
    if base in ("GLfloat", "GLdouble"):
        return c_real(base, value)
    if base == "GLsync":
        return "0x%x" % (value & 0xFFFFFFFFFFFFFFFF)
    if base == "GLboolean":
        return "1" if value else "0"
    bits = BITS[base]
    v = value & ((1 << bits) - 1)
    if base in SIGNED and v >= 1 << (bits - 1):
        v -= 1 << bits
    return str(v)


def print_element_bytes(base, data):
    fmt = C_PACK[base]
    (v,) = struct.unpack(fmt, data[: struct.calcsize(fmt)])
    if base in ("GLfloat", "GLdouble"):
        return c_real(base, v)
    return str(v)


def java_literal(jtype, value):
    if jtype == "int":
        return str(value)
    if jtype == "long":
        return f"{value}L"
    if jtype == "float":
        return f"{value}f"
    if jtype == "double":
        return repr(float(value))
    if jtype == "boolean":
        return "true" if value else "false"
    raise F.GeneratorError(jtype)


def java_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def divisor(form, name):
    """What a size is divided by where an extent reads it in units larger than its own (a byte
    size over 4-byte elements, `dataSize / 4`), so that a value of whole units reaches GL."""
    for a in form.args:
        m = a.extent and re.search(rf"\b{name}\)? / (\d+)", a.extent.cexpr)
        if m:
            return int(m.group(1))
    return 1


def sized_names(form):
    """The parameters an extent rule reads as counts or sizes: given small values."""
    names = set()
    exprs = [a.extent.cexpr for a in form.args if a.extent is not None]
    if form.style == "getOne":
        exprs.append(form.extent.cexpr)
    if form.style == "map":
        exprs.append(form.mapped_bytes)
    for e in exprs:
        names |= set(re.findall(r"\b([a-z]\w*)\b", e))
    if string_out(form.command):
        names.add("bufSize")
    return names


class Case:
    """One call of a form: the Java expressions of its arguments and what the record shows."""

    def __init__(self, form, flip):
        self.form = form
        self.flip = flip
        self.setup = []  # Java statements before the call
        self.checks = []  # Java statements after it
        self.java_args = []
        self.values = {}  # registry param name -> the value the record should print
        self.build()

    def build(self):
        form = self.form
        sized = sized_names(form)
        count = 0
        k = 0
        for a in form.args:
            p = a.param
            k += 1
            if a.kind == "scalar":
                if p.name == "target" and form.command.name in FRIENDLY_TARGETS:
                    v = FRIENDLY_TARGETS[form.command.name]
                elif p.name in FRIENDLY and p.name in sized:
                    v = FRIENDLY[p.name]
                elif p.name in sized and p.name not in NOT_COUNTS:
                    v = (3 + count) * divisor(form, p.name)
                    count += 1
                else:
                    v = self.distinct(a.jtype, p.base, k)
                self.java_args.append(java_literal(a.jtype, v))
                self.values[p.name] = print_scalar(p.base, v) if p.base not in ("GLDEBUGPROC",) else None
                if form.style == "deleteOne" and a is form.args[-1]:
                    self.values["__one"] = print_scalar("GLuint", v)
            elif a.kind == "kept":
                v = 0x500000000 + 0x10 * k
                self.java_args.append(java_literal("long", v))
                self.values[p.name] = "0x%x" % v
            elif a.kind == "address":
                offset = 16 * k
                self.java_args.append(f"MEMORY + {offset}")
                if getattr(form.command, "addresses_only", False):
                    self.values[p.name] = "[0x%02x]" % memory_byte(offset)  # the recorder reads a byte
                elif p.stars == 2 or not p.const:
                    self.values[p.name] = "out"
                elif p.base == "void":
                    self.values[p.name] = "[0x%02x]" % memory_byte(offset)
                else:
                    data = bytes(memory_byte(offset + i) for i in range(8))
                    self.values[p.name] = "[" + print_element_bytes(p.base, data) + "]"
            elif a.kind == "array":
                element = a.element
                offset = 2 + 3 * k
                var = f"a{k}"
                self.setup.append(f"{element}[] {var} = new {element}[{ARRAY_LENGTH}];")
                self.setup.append(f"for (int i = 0; i < {ARRAY_LENGTH}; i++) {var}[i] = {ARRAY_FILL[element]};")
                self.java_args += [var, str(offset)]
                if a.writes:
                    self.values[p.name] = "out"
                    self.check_written(a, var, offset)
                elif p.base == "void" or (a.extent.kind in ("image", "bytes", "compressed") and p.base != "void"):
                    if p.base == "void":
                        first = struct.pack(JAVA_PACK[element], element_value(element, offset))[0]
                        self.values[p.name] = "[0x%02x]" % first
                    else:
                        self.values[p.name] = "[" + str(element_value(element, offset) & 0xFF) + "]"
                else:
                    v = element_value(element, offset)
                    if element == "boolean":
                        self.values[p.name] = "[1]" if v else "[0]"
                    elif element in ("float", "double"):
                        self.values[p.name] = "[" + c_real(p.base, v) + "]"
                    else:
                        self.values[p.name] = "[" + print_scalar(p.base, v) + "]"
            elif a.kind == "string":
                text = f"s{k}\u00e9"
                self.java_args.append(java_string(text))
                self.values[p.name] = '"' + text + '"'
                self.values["__len_" + p.name] = str(len(text.encode("utf-8")))
            elif a.kind == "strings":
                texts = [f"t{k}a", f"t{k}b\u00e9"]
                self.java_args.append("new String[] {" + ", ".join(java_string(t) for t in texts) + "}")
                self.values[p.name] = "{" + ", ".join('"' + t + '"' for t in texts) + "}"
                self.values["__len_" + p.name] = str(len(texts))
            elif a.kind == "callback":
                self.java_args.append("(source, type, id, severity, message) -> {}")
                self.values[p.name] = "callback"
            elif a.kind == "dropped":
                pass

    def distinct(self, jtype, base, k):
        flip = self.flip
        if jtype == "boolean":
            return (k % 2 == 0) != flip
        if jtype == "float":
            return 1.5 + k
        if jtype == "double":
            return 2.25 + k + 2.0**-40  # no float holds it: a double narrowed on the way fails
        if jtype == "long":
            if base == "GLint64":
                return -(0x300000000 + 0x1111 * k)
            return 0x400000000 + 0x1111 * k
        if base == "GLshort":
            return -1200 - k
        if base == "GLushort":
            return 60000 + k
        if base == "GLbyte":
            return -100 - k
        if base == "GLubyte":
            return 200 + k
        if base in ("GLint", "GLsizei"):
            return 1000003 + 7919 * k
        return -1000000 - 7919 * k

    def check_written(self, a, var, offset):
        p = a.param
        element = a.element
        if p.base == "GLchar" or a.extent.cexpr == "0":
            return  # a string (the String forms check it), or an array GL is given but never writes
        if p.name == "length" and p.base == "GLsizei" and string_out(self.form.command):
            self.checks.append(f'assertEquals(2, {var}[{offset}], "{p.name} written");')
            return
        if p.base == "void":
            low = {"byte": f"{var}[{offset}]", "short": f"(byte) {var}[{offset}]", "int": f"(byte) {var}[{offset}]",
                   "float": f"(byte) Float.floatToRawIntBits({var}[{offset}])", "long": f"(byte) {var}[{offset}]",
                   "double": f"(byte) Double.doubleToRawLongBits({var}[{offset}])"}[element]  # fmt: skip
            self.checks.append(f'assertEquals((byte) 0x5A, {low}, "{p.name} written");')
            return
        expected = {"int": "24301", "short": "(short) 4660", "byte": "(byte) 0x5A", "long": "4886718345L",
                    "float": "6.5f", "double": "7.25", "boolean": "true"}[element]  # fmt: skip
        self.checks.append(f'assertEquals({expected}, {var}[{offset}], "{p.name} written");')
        self.checks.append(f'assertEquals({java_element(element, offset - 1)}, {var}[{offset - 1}], "before {p.name}");')

    def record(self):
        form, c = self.form, self.form.command
        by_param = {a.param.name: a for a in form.args}
        printed = []
        for p in c.params:
            if form.style == "genOne" and p is c.params[-1]:
                printed.append("out")
                continue
            if form.style == "deleteOne" and p is c.params[-1]:
                printed.append("[" + self.values["__one"] + "]")
                continue
            a = by_param[p.name]
            if a.kind == "dropped":
                if form.style in ("genOne", "deleteOne") and p is c.params[-2]:
                    printed.append("1")
                elif form.style in ("getOne", "pointerOne", "genOne"):
                    printed.append("out")
                elif F.takes_debug_callback(c):
                    printed.append("holder")
                elif a.length_of:
                    printed.append(self.values["__len_" + a.length_of])
                elif form.style == "stringOut":
                    printed.append("out")
                else:
                    raise F.GeneratorError(f"{form.name}: {p.name}")
            else:
                printed.append(self.values[p.name])
        return f"{c.name}({', '.join(printed)})"

    def expected_result(self):
        form, c = self.form, self.form.command
        if form.style == "genOne":
            return "24301"
        if form.style == "getOne":
            return {"int": "24301", "float": "6.5f", "double": "7.25", "long": "4886718345L",
                    "boolean": "true"}[form.result] if c.params[-1].base != "GLushort" else "4660"  # fmt: skip
        if form.style == "pointerOne":
            return "0x77771234L"
        if form.style == "stringOut":
            return '"ok"'
        if form.style == "map":
            return None
        r = c.result
        return {"GLboolean": "true", "GLenum": "0x8CD5", "GLint": "-7", "GLuint": "(int) 3000000000L",
                "GLsync": "0x12345678L", "const GLubyte *": '"recorded"', "void *": None, "void": None,
                "GLuint64": "0xFEDCBA9876543210L", "GLintptr": "0x7654321L", "GLushort": "54321", "GLfloat": "2.75f",
                "GLbitfield": "0xF0F00F0F"}[r]  # fmt: skip

    def java(self, name=None):
        """The case's statements; `name` calls another form of the same arguments' values."""
        form = self.form
        call = f"OpenGL.{name or form.name}({', '.join(self.java_args)})"
        lines = list(self.setup)
        lines.append("CallRecord.clear();")
        expected = self.expected_result()
        if form.style == "map":
            bytes_name = form.mapped_bytes
            capacity = "64" if "Bytes(" in bytes_name else self.java_args[[a.param.name for a in form.args].index(bytes_name)]
            lines.append(f"java.nio.ByteBuffer mapped = {call};")
            lines.append(f'assertEquals({capacity}, mapped.capacity(), "mapped bytes");')
        elif form.result == "long" and expected is None:
            lines.append(f'assertNotEquals(0L, {call}, "mapped address");')
        elif expected is not None:
            lines.append(f'assertEquals({expected}, {call}, "result");')
        else:
            lines.append(f"{call};")
        lines.append(f'assertEquals({java_string(self.record())}, CallRecord.lastOf("{form.command.name}"));')
        lines += self.checks
        return lines


def string_out(command):
    return any(q.base == "GLchar" and q.stars == 1 and not q.const for q in command.params)


def java_element(element, i):
    v = element_value(element, i)
    return {"int": str(v), "short": f"(short) {v}", "byte": f"(byte) {v}", "long": f"{v}L",
            "float": f"{v}f", "double": repr(v), "boolean": "true" if v else "false"}[element]  # fmt: skip


# ---- the recording entries

def record_param(command, p):
    """The Record call that notes one argument."""
    if p.pointer and getattr(command, "addresses_only", False):
        return f".firstByte({p.name})"
    extent = F.extent_of(command, p) if p.pointer else None
    names = {q.name for q in command.params}
    pname = "pname" if "pname" in names else ("query" if "query" in names else "0")
    if not p.pointer:
        if p.base in ("GLfloat", "GLdouble"):
            return f".real({p.name})"
        if p.base == "GLsync":
            return f".address({p.name})"
        if p.base == "GLDEBUGPROC":
            return f".callback(reinterpret_cast<const void*>({p.name}))"
        if p.base in UNSIGNED:
            return f".natural({p.name})"
        return f".integer({p.name})"
    if F.takes_debug_callback(command) and p.name == "userParam":
        return f".holder({p.name})"
    if extent == "kept":
        return f".address({p.name})"
    if extent == "pointerOut":
        return f".outPointer({p.name})"
    if extent == "string":
        length = F.string_length_param(command, p)
        return f".text({p.name}, {length})" if length else f".text({p.name})"
    if extent == "strings":
        return f".texts({p.name}, {F.strings_count_param(p)})"
    if p.const:
        return f".firstByte({p.name})" if p.base == "void" else f".first({p.name})"
    if p.base == "GLchar" and "bufSize" in names:
        return f".outText({p.name}, bufSize)"
    if p.name == "length" and p.base == "GLsizei" and string_out(command):
        return f".outLength({p.name})"
    if p.base == "GLboolean":
        return f".outBoolean({p.name})"
    return f".out({p.name}, {pname})"


def recorded_result(command):
    return {"void": None, "GLboolean": "returnedBoolean", "GLenum": "returnedEnum", "GLint": "returnedInt",
            "GLuint": "returnedUnsigned", "GLsync": "returnedSync()", "void *": "returnedMapping()",
            "GLuint64": "returnedUnsigned64", "GLintptr": "returnedPointerSized", "GLushort": "returnedShort",
            "GLfloat": "returnedFloat", "GLbitfield": "returnedBits",
            "const GLubyte *": "returnedString()"}[command.result]  # fmt: skip


def recorder(commands):
    lines = [
        "// Generated by generator/generate.py from the Khronos registry (gl.xml): do not edit.",
        "// The call table's recording entries: the commands past OpenGL 1.1 as functions the entry",
        "// table is filled with, those of OpenGL 1.0 and 1.1 as the GL functions of the library itself.",
        '#include "context/extensions.h"',
        '#include "tests/calls/record.h"',
        "",
        "using namespace tavik::calls;",
        "",
        "// clang-format off",
    ]
    for c in commands:
        name = f"record_{c.name}" if c.through_entry else c.name
        prefix = "static " if c.through_entry else ""
        body = f'Record("{c.name}")' + "".join(record_param(c, p) for p in c.params) + ";"
        result = recorded_result(c)
        ret = f" return {result};" if result else ""
        lines.append(f"{prefix}{registry.declare(c.result, 'APIENTRY ' + name)}({c.c_params()}) {{ {body}{ret} }}")
    lines.append("")
    lines.append("void tavik::calls::fillEntries() {")
    lines.append("    auto& table = tavik::detail::extensionTable;")
    for c in commands:
        if c.through_entry:
            lines.append(f"    table.{c.name}.store(reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(&record_{c.name})));")
    lines.append("}")
    lines.append("// clang-format on")
    return "\n".join(lines) + "\n"


# ---- the test

TEST_HEADER = """\
// Generated by generator/generate.py from the Khronos registry (gl.xml): do not edit.
package tavik.test;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.DynamicTest.dynamicTest;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.stream.Stream;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.TestFactory;
import tavik.DirectBuffers;
import tavik.OpenGL;

/**
 * Every generated form of part {part} of {parts}, called on the recording entries with values of
 * its own: the record must show the command with each argument in order and converted, the
 * arrays' elements from their offsets, and the values GL wrote back.
 */
class CallTable{part}Test {
    static final ByteBuffer MEMORY_BUFFER = ByteBuffer.allocateDirect(4096).order(ByteOrder.nativeOrder());
    static final long MEMORY = DirectBuffers.address(MEMORY_BUFFER);

    static {
        CallRecord.fillEntries();
    }

    static void refill() {
        for (int i = 0; i < 1024; i++) MEMORY_BUFFER.put(i, (byte) (i * 13 + 7));
    }

    @TestFactory
    Stream<DynamicTest> everyForm() {
        return Stream.of(
"""


def test_classes(forms, parts, more=()):
    """The test classes: a case for each form, then the cases `more` (name, an object with
    java()) of forms made elsewhere."""
    cases = []
    for form in forms:
        if getattr(form, "base_hand_written", False):
            continue  # a Java form over a hand-written native, which this library lacks
        booleans = any(a.jtype == "boolean" and a.kind == "scalar" for a in form.args)
        cases.append((form.name, Case(form, False)))
        if booleans:
            cases.append((form.name + "Flipped", Case(form, True)))
    cases += list(more)
    size = (len(cases) + parts - 1) // parts
    files = {}
    for part in range(parts):
        chunk = cases[part * size : (part + 1) * size]
        text = TEST_HEADER.replace("{part}", str(part + 1)).replace("{parts}", str(parts))
        text += ",\n".join(f'            dynamicTest("{name}", CallTable{part + 1}Test::{name})' for name, _ in chunk)
        text += ");\n    }\n"
        for name, case in chunk:
            text += f"\n    static void {name}() {{\n        refill();\n"
            text += "".join(f"        {line}\n" for line in case.java())
            text += "    }\n"
        text += "}\n"
        files[f"java/tavik/test/CallTable{part + 1}Test.java"] = text
    return files


def emit(commands, forms, parts, more=()):
    files = {"recorder.cpp": recorder(commands)}
    files.update(test_classes(forms, parts, more))
    return files
