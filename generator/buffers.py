"""The NIO buffer forms of the commands: for every command with an array form, a Java method of
the same name that takes a buffer for each array (ShortBuffer for GLshort*, FloatBuffer for
GLfloat*, ..., ByteBuffer for GLboolean* and GL's bytes, any Buffer for void* data). Each is
written in Java over two natives there are already (java/tavik/BufferArguments.java holds their
rules): direct buffers go to the `a` form by address, after their extents are checked in Java
where the extent is an expression of the arguments (or a state query's count); everything else
goes to the array form, through the buffer's own array or a copy."""

import re
from dataclasses import dataclass
from typing import List, Optional

import forms as F
import java as J

BUFFER_TYPES = {"byte": "ByteBuffer", "short": "ShortBuffer", "int": "IntBuffer", "long": "LongBuffer",
                "float": "FloatBuffer", "double": "DoubleBuffer", "boolean": "ByteBuffer"}  # fmt: skip
SHIFTS = {"byte": 0, "boolean": 0, "short": 1, "int": 2, "float": 2, "long": 3, "double": 3}
STATE_QUERY = "valuesOfState(pname)"


@dataclass
class BufferArg:
    """An array of the array form as the buffer form takes it."""

    arg: object  # the array form's Arg
    untyped: bool
    extent: Optional[str]  # the Java extent (elements, or bytes where `in_bytes`), None: the native's rule
    in_bytes: bool
    state: bool  # a state query's count (BufferArguments.stateValues)

    @property
    def name(self):
        return self.arg.name

    @property
    def jtype(self):
        return "Buffer" if self.untyped else BUFFER_TYPES[self.arg.element]

    @property
    def in_place(self):
        """Whether the extent is known in Java, so that a direct buffer can go by address."""
        return (self.extent is not None or self.state) and self.arg.param.base not in ("GLintptr", "GLsizeiptr")


@dataclass
class BufferForm:
    name: str
    command: object
    array_form: object
    address_form: object
    buffers: List[BufferArg]

    def java_params(self):
        params = []
        for a in self.array_form.args:
            b = self.buffer(a)
            params += [(b.jtype, b.name)] if b else a.java_params()
        return params

    def buffer(self, arg):
        return next((b for b in self.buffers if b.arg is arg), None)


def java_extent(form, arg):
    """The Java expression of an array's extent (BufferArguments' functions of extents.h), or
    None where only the native's rule knows it."""
    e = arg.extent
    if e.kind not in ("elements", "bytes"):
        return None
    names = {a.param.name: a.name for a in form.args if a.kind == "scalar"}
    c = e.cexpr
    if re.fullmatch(r"\d+", c):
        return c
    m = re.fullmatch(r"elements\((\w+)\)( / \d+)?", c)
    if m and m.group(1) in names:
        return f"BufferArguments.elements({names[m.group(1)]}){m.group(2) or ''}"
    m = re.fullmatch(r"vectors\((\w+), (\d+)\)", c)
    if m and m.group(1) in names:
        return f"BufferArguments.vectors({names[m.group(1)]}, {m.group(2)})"
    return None


def buffer_arg(form, arg):
    untyped = arg.param.base == "void"
    extent = java_extent(form, arg)
    in_bytes = arg.extent.kind == "bytes"
    if in_bytes and not untyped:
        extent = None  # a byte count of typed elements: the array form's rule, on a copy
    state = arg.extent.kind == "query" and arg.extent.cexpr == STATE_QUERY
    return BufferArg(arg, untyped, extent, in_bytes, state)


def buffer_forms(commands, taken, hand):
    """The buffer form of every command with an array form and an address form, whether the
    array form is generated or hand-written (with the generated one's parameters)."""
    result = []
    for command in commands:
        found = F.forms_of(command)
        arrays = [f for f in found if f.style == "call" and f.arrays() and f.element in ("", "byte")]
        address = next((f for f in found if f.name == command.name + "a"), None)
        if not arrays or address is None or address.name in taken:
            continue
        array_form = arrays[0]
        if array_form.name in taken:
            own = hand.get(array_form.name)
            if own is None or [t for t, _ in own.params] != [t for t, _ in array_form.java_params()]:
                continue
        form = BufferForm(command.name, command, array_form, address,
                          [buffer_arg(array_form, a) for a in array_form.arrays()])
        form.array_hand_written = array_form.name in taken
        result.append(form)
    return result


# ---- the Java methods


def address_value(b):
    a = b.arg
    null = "OrNull" if a.nullable else ""
    if b.untyped or b.in_bytes:
        return f'BufferArguments.{"bytesInto" if a.writes else "bytesAt"}{null}({a.name}, {b.extent}, "{a.name}")'
    extent = f"{a.name}Values" if b.state else b.extent
    return f'BufferArguments.{"into" if a.writes else "at"}{null}({a.name}, {extent}, {SHIFTS[a.element]}, "{a.name}")'


def held_value(b):
    a = b.arg
    extent = f"{a.name}Values" if b.state else (b.extent if b.extent is not None else "-1")
    writes = "true" if a.writes else "false"
    helper = "heldBytes" if b.untyped else ("heldBooleans" if a.element == "boolean" else "held")
    return f'BufferArguments.{helper}({a.name}, {extent}, "{a.name}", {writes})'


def array_type(b):
    return "byte[]" if b.untyped else b.arg.jtype


def call(result, name, values):
    text = f"OpenGL.{name}({', '.join(values)})"
    return f"return {text};" if result != "void" else f"{text};"


def method(form):
    af = form.array_form
    result = af.result
    params = ", ".join(f"{t} {n}" for t, n in form.java_params())
    lines = [f"    public static {result} {form.name}({params}) {{"]
    for bound in af.bounds():
        lines.append(f'        BufferArguments.bound({bound}, "{bound}");')
    for b in form.buffers:
        if b.state:
            lines.append(f"        long {b.name}Values = BufferArguments.stateValues(pname);")
    if all(b.in_place for b in form.buffers):
        tests = []
        for b in form.buffers:
            tests.append(f"BufferArguments.direct({b.name})")
            if b.state:
                tests.append(f"BufferArguments.roomFor({b.name}, {b.name}Values)")
        by_param = {b.arg.param.name: b for b in form.buffers}
        values = []
        for a in form.address_form.args:
            if a.param.name in by_param:
                values.append(address_value(by_param[a.param.name]))
            else:
                values += [n for _, n in a.java_params()]
        lines.append(f"        if ({' && '.join(tests)}) {{")
        lines.append(f"            {call(result, form.address_form.name, values)}")
        if result == "void":
            lines.append("            return;")
        lines.append("        }")
    values = []
    for a in af.args:
        b = form.buffer(a)
        if b is None:
            values += [n for _, n in a.java_params()]
            continue
        lines.append(f"        BufferArguments.Held {b.name}Held = {held_value(b)};")
        values += [f"({array_type(b)}) {b.name}Held.array", f"{b.name}Held.offset"]
    writes = [b for b in form.buffers if b.arg.writes]
    text = f"OpenGL.{af.name}({', '.join(values)})"
    if result == "void":
        lines.append(f"        {text};")
    elif writes:
        lines.append(f"        {result} result = {text};")
    else:
        lines.append(f"        return {text};")
    for b in writes:
        lines.append(f"        {b.name}Held.back();")
    if result != "void" and writes:
        lines.append("        return result;")
    lines.append("    }")
    return "\n".join(lines)


def extent_words(b):
    words = J.extent_words(b.arg)
    words = words.replace(f"from {J.code(b.arg.offset_name)} on", "from its position on")
    return words.replace("the array must hold", "the buffer must hold").replace("past it", "past its limit")


def doc(form):
    af = form.array_form
    c = form.command
    entry = "through its entry" if c.through_entry else "in the system GL library"
    for b in form.buffers:
        b.arg.command_name = c.name
        b.arg.bounded = b.arg.writes and any(re.search(rf"\b{n}\b", b.arg.extent.source) for n in af.bounds())
    lines = [f"Calls {J.code(c.name)} (OpenGL {c.version}) {entry}, with buffers: "
             + "; ".join(extent_words(b) for b in form.buffers) + "."]
    order = "" if all(b.untyped or b.arg.element in ("byte", "boolean") for b in form.buffers) else \
        " in the platform's byte order"
    lines.append(f"A direct buffer{order} goes to GL by its address at its position "
                 f"({J.code(form.address_form.name)}); any other buffer through an array "
                 f"({J.code(af.name)}): its own array where GL's extent is checked here, otherwise a copy of "
                 "its remaining elements (put back where GL writes). No call moves a position or limit.")
    if any(b.untyped for b in form.buffers):
        lines.append("Untyped data are the bytes of the buffer's remaining elements, of whatever type.")
    text = ["    /**"] + J.wrap(" ".join(lines)) + ["     *"]
    for t, n in form.java_params():
        b = next((b for b in form.buffers if b.name == n), None)
        if b is not None:
            words = f"the {J.code(b.arg.param.ctype)} {J.code(b.arg.param.name)}, from the buffer's position"
            text += J.wrap(f"@param {n} {words}" + (", or null" if b.arg.nullable else ""), continuation="    ")
        else:
            arg = next(a for a in af.args if n in [jn for _, jn in a.java_params()])
            text += J.wrap(f"@param {n} {J.param_words(af, arg, n)}", continuation="    ")
    r = J.result_words(af)
    if r:
        text += J.wrap(f"@return {r}", continuation="    ")
    needed = [b.name for b in form.buffers if not b.arg.nullable and b.arg.extent.kind != "image"]
    if needed:
        text += J.wrap(f"@throws NullPointerException if {' or '.join(J.code(n) for n in needed)} is null",
                       continuation="    ")
    text += J.wrap("@throws IndexOutOfBoundsException if fewer elements remain in a buffer than GL touches "
                   "from its position on (GL is not called)", continuation="    ")
    text += J.wrap("@throws ArrayIndexOutOfBoundsException where the array form's rule checks a copy, as the "
                   "array form throws it for an array of the buffer's remaining elements", continuation="    ")
    if any(b.arg.writes for b in form.buffers):
        text += J.wrap("@throws IllegalArgumentException if a buffer GL writes into is read-only",
                       continuation="    ")
    if af.bounds():
        text += J.wrap(f"@throws IllegalArgumentException if {' or '.join(J.code(n) for n in af.bounds())} "
                       f"is negative (GL is not called)", continuation="    ")
    text.append("     */")
    return "\n".join(text)


def emit(forms):
    return "".join("\n" + doc(f) + "\n" + method(f) + "\n" for f in forms)


# ---- the call table's cases

CALL_LENGTH = 1024  # calls.ARRAY_LENGTH: the elements of each buffer's array
HEAP_LEAD = 5  # elements of a heap buffer's array before its element 0


class BufferCase:
    """A call of a buffer form, direct or heap, on the values of its array form's case: each
    array becomes a buffer over the same elements whose position is the array's offset and
    whose limit lies some elements short of its capacity (a limit of its own per buffer)."""

    def __init__(self, form, direct, case_class):
        self.form = form
        self.direct = direct
        self.case = case_class(form.array_form, False)
        self.rewrite()

    def rewrite(self):
        case, af = self.case, self.form.array_form
        numbers = {af.args.index(b.arg) + 1: b for b in self.form.buffers}
        args, i = [], 0
        while i < len(case.java_args):
            m = re.fullmatch(r"a(\d+)", case.java_args[i])
            if m and int(m.group(1)) in numbers:
                k = int(m.group(1))
                offset = int(case.java_args[i + 1])
                args.append(f"b{k}")
                self.make(k, numbers[k], offset)
                i += 2
                continue
            args.append(case.java_args[i])
            i += 1
        case.java_args = args

    def make(self, k, b, offset):
        case, element = self.case, b.arg.element
        limit = CALL_LENGTH - 7 * k
        buffer = "ByteBuffer" if b.untyped or element in ("byte", "boolean") else "java.nio." + BUFFER_TYPES[element]
        size = SHIFTS[element]
        setup, back = [], []
        if element == "boolean":
            make = f"ByteBuffer.allocateDirect({CALL_LENGTH})" if self.direct else \
                f"ByteBuffer.allocate({CALL_LENGTH + HEAP_LEAD}).position({HEAP_LEAD}).slice()"
            setup.append(f"ByteBuffer b{k} = {make};")
            setup.append(f"for (int i = 0; i < {CALL_LENGTH}; i++) b{k}.put(i, (byte) (a{k}[i] ? 1 : 0));")
            back.append(f"ByteBuffer c{k} = b{k}.duplicate().clear();")
            back.append(f"for (int i = 0; i < {CALL_LENGTH}; i++) a{k}[i] = c{k}.get(i) != 0;")
        elif self.direct:
            view = "" if size == 0 else f".order(ByteOrder.nativeOrder()).as{BUFFER_TYPES[element]}()"
            setup.append(f"{buffer} b{k} = ByteBuffer.allocateDirect({CALL_LENGTH << size}){view};")
            setup.append(f"b{k}.put(a{k});")
        else:
            setup.append(f"{element}[] h{k} = new {element}[{CALL_LENGTH + HEAP_LEAD}];")
            setup.append(f"System.arraycopy(a{k}, 0, h{k}, {HEAP_LEAD}, {CALL_LENGTH});")
            setup.append(f"{buffer} b{k} = {buffer}.wrap(h{k}, {HEAP_LEAD}, {CALL_LENGTH}).slice();")
        if element != "boolean":
            back.append(f"b{k}.duplicate().clear().get(a{k});")
        setup.append(f"b{k}.position({offset}).limit({limit});")
        back.append(f'assertEquals({offset}, b{k}.position(), "position of b{k}");')
        back.append(f'assertEquals({limit}, b{k}.limit(), "limit of b{k}");')
        case.setup += setup
        case.checks[:0] = back

    def java(self):
        return self.case.java(self.form.name)


def call_cases(forms):
    """The call table's cases of the buffer forms: direct buffers wherever they go by address,
    heap buffers wherever the array form is generated (the call table's library has no
    hand-written natives)."""
    import calls

    cases = []
    for form in forms:
        if all(b.in_place for b in form.buffers):
            cases.append((form.name + "DirectBuffers", BufferCase(form, True, calls.Case)))
        if not form.array_hand_written:
            cases.append((form.name + "HeapBuffers", BufferCase(form, False, calls.Case)))
    return cases
