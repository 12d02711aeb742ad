"""The Java forms of the registry's commands: for each command, the methods that Java calls
(the GL name, or the GL name with a data suffix where there is more than one), each method's
parameters as Java sees them, and the extent of every array it checks."""

import re
from dataclasses import dataclass
from typing import List, Optional

import rules

# Java types of the registry's scalar types.
SCALARS = {
    "GLenum": "int", "GLbitfield": "int", "GLint": "int", "GLuint": "int", "GLsizei": "int",
    "GLshort": "int", "GLushort": "int", "GLbyte": "int", "GLubyte": "int", "GLchar": "int",
    "GLint64": "long", "GLuint64": "long", "GLintptr": "long", "GLsizeiptr": "long", "GLsync": "long",
    "GLboolean": "boolean", "GLfloat": "float", "GLdouble": "double",
}  # fmt: skip

# Java element types of the registry's pointed-at types.
ELEMENTS = {
    "GLenum": "int", "GLbitfield": "int", "GLint": "int", "GLuint": "int", "GLsizei": "int",
    "GLshort": "short", "GLushort": "short", "GLbyte": "byte", "GLubyte": "byte", "GLchar": "byte",
    "GLint64": "long", "GLuint64": "long", "GLintptr": "long", "GLsizeiptr": "long",
    "GLboolean": "boolean", "GLfloat": "float", "GLdouble": "double",
}  # fmt: skip

JNI = {
    "void": "void", "int": "jint", "long": "jlong", "float": "jfloat", "double": "jdouble",
    "boolean": "jboolean", "String": "jstring", "String[]": "jobjectArray", "ByteBuffer": "jobject",
    "GLDebugMessageCallback": "jobject",
    "byte[]": "jbyteArray", "short[]": "jshortArray", "int[]": "jintArray", "long[]": "jlongArray",
    "float[]": "jfloatArray", "double[]": "jdoubleArray", "boolean[]": "jbooleanArray",
}  # fmt: skip

JAVA_KEYWORDS = {"native", "class", "package", "default", "final", "char", "short", "long", "int"}


class GeneratorError(Exception):
    pass


@dataclass
class Extent:
    kind: str  # elements, bytes, query, reads (a pname's vector), image, compressed
    cexpr: str  # the C++ extent (see rules)
    source: str  # the registry's length, for the documentation


@dataclass
class Arg:
    """A registry parameter as one form of its command takes it."""

    param: object
    kind: str  # scalar, array, address, kept, string, strings, dropped, pointerOut, callback
    jtype: str = ""
    extent: Optional[Extent] = None
    writes: bool = False
    nullable: bool = False
    offset_name: str = ""
    length_of: str = ""  # for a dropped length: the string argument it is the byte length of

    @property
    def name(self):
        return java_name(self.param.name)

    @property
    def element(self):
        return self.jtype[:-2]

    def java_params(self):
        if self.kind == "dropped":
            return []
        if self.kind == "array":
            return [(self.jtype, self.name), ("int", self.offset_name)]
        return [(self.jtype, self.name)]


@dataclass
class Form:
    name: str
    command: object
    args: List[Arg]
    result: str  # the Java result type
    style: str  # call, genOne, deleteOne, getOne, stringOut, map, callback, pointerOne
    element: str = ""  # the element type of a data form's untyped data; "" for none
    base: Optional["Form"] = None  # the array form a Java-written form calls

    @property
    def native(self):
        return self.style != "stringOut"

    @property
    def jni_name(self):
        return self.name.replace("_", "_1")

    def java_params(self):
        return [jp for a in self.args for jp in a.java_params()]

    def arrays(self):
        return [a for a in self.args if a.kind == "array"]

    def bounds(self):
        """The parameters that bound what GL writes into the form's arrays (rules.OUTPUT_BOUNDS),
        of the form itself, or of the array form that a Java-written form calls."""
        form = self.base or self
        scalars = {a.param.name: a for a in form.args if a.kind == "scalar"}
        names = []
        for a in form.arrays():
            for name in re.findall(r"[A-Za-z_]\w*", a.extent.source if a.writes else ""):
                if name in scalars and rules.bounds_output(form.command, name) and scalars[name].name not in names:
                    names.append(scalars[name].name)
        return names


def takes_debug_callback(command):
    """Whether the command installs a debug message callback (glDebugMessageCallback and its
    extension's twin): the callback becomes the Java one and its userParam the library's."""
    return any(p.base == "GLDEBUGPROC" for p in command.params)


def java_name(name):
    return name + "_" if name in JAVA_KEYWORDS else name


def java_result(command):
    r = command.result
    if r == "void":
        return "void"
    if r == "const GLubyte *":
        return "String"
    if r == "void *":
        return "long"
    return SCALARS[r]


def translate_length(expression):
    """The registry's length expression over other parameters as a C++ element count."""
    e = expression.replace(" ", "")
    if re.fullmatch(r"\d+", e):
        return e
    m = re.fullmatch(r"([A-Za-z]\w*)\*(\d+)", e)
    if m:
        return f"vectors({m.group(1)}, {m.group(2)})"
    m = re.fullmatch(r"([A-Za-z]\w*)/(\d+)", e)
    if m:
        return f"elements({m.group(1)}) / {m.group(2)}"
    if re.fullmatch(r"[A-Za-z]\w*", e):
        return f"elements({e})"
    raise GeneratorError(f"a length the generator cannot read: {expression}")


def extent_of(command, param):
    """The Extent of a data pointer, or a str naming another kind (kept, string, strings,
    pointerOut)."""
    key = (command.name, param.name)
    length = param.length if param.length is not None else rules.MISSING_LENGTHS.get(key)
    if key in rules.KEPT or length in rules.KEPT_LENGTHS:
        return "kept"
    if param.stars == 2:
        if param.base == "GLchar":
            return "strings"
        if param.base == "void" and not param.const:
            return "pointerOut"
        raise GeneratorError(f"{command.name}.{param.name}: a pointer to pointers with no rule")
    if param.base == "GLchar" and param.const:
        return "string"
    if length is None:
        raise GeneratorError(f"{command.name}.{param.name}: a pointer without a length or rule")
    untyped = param.base == "void"
    if length == "COMPSIZE(pname)":
        if param.const:
            if command.name not in rules.PNAME_READS:
                raise GeneratorError(f"{command.name}: no rule for the values of its pname")
            return Extent("elements", rules.PNAME_READS[command.name], length)
        return Extent("query", rules.PNAME_QUERIES.get(command.name, "unlisted"), length)
    if length in rules.PATTERNS:
        rule = rules.PATTERNS[length]
        if isinstance(rule, dict):
            rule = rule[command.name]
        kind, cexpr = rule
        if kind == "string":
            return "string"
        return Extent(kind, cexpr, length)
    if length == "imageSize":
        return Extent("compressed", "imageSize", length)
    return Extent("bytes" if untyped else "elements", translate_length(length), length)


def string_length_param(command, param):
    """The parameter that carries the byte length of a String argument, if the registry says."""
    length = param.length or ""
    m = re.fullmatch(r"COMPSIZE\((\w+),(\w+)\)", length)
    if m and m.group(1) == param.name:
        return m.group(2)
    return None


def strings_count_param(param):
    """The parameter that counts the Strings of a String[] argument."""
    m = re.fullmatch(r"COMPSIZE\((\w+)\)", param.length or "")
    return m.group(1) if m else param.length


def is_nullable(command, param):
    if (command.name, param.name) in rules.NULLABLE:
        return True
    return param.name == "length" and param.base == "GLsizei" and not param.const


def offset_names(args):
    arrays = [a for a in args if a.kind == "array"]
    names = {a.param.name for a in args}
    for a in arrays:
        a.offset_name = "offset" if len(arrays) == 1 and "offset" not in names else a.name + "Offset"


def base_args(command, element=None, addresses=False):
    """The arguments of one form: untyped data as arrays of `element`, or every data pointer as
    an address."""
    args = []
    dropped = {}
    for p in command.params:
        if not p.pointer:
            if p.base == "GLDEBUGPROC":
                args.append(Arg(p, "callback", "GLDebugMessageCallback"))
            else:
                args.append(Arg(p, "scalar", SCALARS[p.base]))
            continue
        extent = extent_of(command, p)
        nullable = is_nullable(command, p)
        if extent == "kept":
            args.append(Arg(p, "kept", "long"))
        elif extent == "pointerOut":
            args.append(Arg(p, "address", "long", writes=True))
        elif extent == "string":
            args.append(Arg(p, "string", "String", nullable=nullable))
            length = string_length_param(command, p)
            if length:
                dropped[length] = p.name
        elif extent == "strings":
            args.append(Arg(p, "strings", "String[]"))
            dropped[strings_count_param(p)] = p.name
        elif addresses:
            args.append(Arg(p, "address", "long", extent, writes=not p.const))
        else:
            jelement = element if p.base == "void" else ELEMENTS[p.base]
            args.append(Arg(p, "array", jelement + "[]", extent, writes=not p.const, nullable=nullable))
    if takes_debug_callback(command):
        dropped["userParam"] = "callback"
        args = [a for a in args if a.param.name != "userParam"] + [
            Arg(command.param("userParam"), "dropped")
        ]
    for a in args:
        if a.param.name in dropped:
            a.kind, a.length_of = "dropped", dropped[a.param.name]
    offset_names(args)
    return args


def singular(plural):
    if plural.endswith("ies"):
        return plural[:-3] + "y"
    if plural.endswith("es") and plural[:-2].endswith("Batch"):
        return plural[:-2]
    return plural[:-1]


def one_name_forms(command):
    """glGen*/glCreate* giving one name, glDelete* taking one."""
    m = re.fullmatch(r"gl(Gen|Create|Delete)(\w+s)", command.name)
    if not m or not command.params or command.result != "void":
        return []
    names = command.params[-1]
    if names.stars != 1 or names.base != "GLuint" or command.params[-2].base != "GLsizei":
        return []
    style = "deleteOne" if m.group(1) == "Delete" else "genOne"
    args = [Arg(p, "scalar", "int") for p in command.params[:-2]]
    n = Arg(command.params[-2], "dropped")
    if style == "deleteOne":
        one = Arg(names, "scalar", "int")
        one_param = type(names)(singular(names.name) if names.name.endswith("s") else names.name,
                                "GLuint", "GLuint", False, 0, None)
        one.param = one_param
        args += [n, one]
        result = "void"
    else:
        args += [n]
        result = "int"
    return [Form(f"gl{m.group(1)}{singular(m.group(2))}", command, args, result, style)]


def one_value_form(command):
    """A glGet* of one value: the query's first value returned."""
    if not command.name.startswith("glGet") or command.result != "void" or not command.params:
        return None
    last = command.params[-1]
    if last.stars != 1 or last.const or last.base not in ELEMENTS or last.base == "GLchar":
        return None
    if any(p.pointer for p in command.params[:-1]):
        return None
    extent = extent_of(command, last)
    if not isinstance(extent, Extent) or extent.kind != "query":
        return None
    name = re.sub(r"_?v$", "", command.name)
    if name == command.name:
        return None
    args = [Arg(p, "scalar", SCALARS[p.base]) for p in command.params[:-1]]
    args.append(Arg(last, "dropped"))
    result = {"short": "int", "byte": "int"}.get(ELEMENTS[last.base], ELEMENTS[last.base])
    form = Form(name, command, args, result, "getOne")
    if extent.cexpr == "valuesOfState(pname)":
        extent = Extent("query", "valuesOfStateLists(pname)", extent.source)
    form.extent = extent
    return form


def pointer_one_form(command):
    """A query of one pointer (glGetPointerv and its kin): the pointer returned as a long."""
    if command.result != "void" or not command.params:
        return None
    last = command.params[-1]
    if not (last.stars == 2 and last.base == "void" and not last.const):
        return None
    name = re.sub(r"_?v$", "", command.name)
    args = [Arg(p, "scalar", SCALARS[p.base]) for p in command.params[:-1]] + [Arg(last, "dropped")]
    return Form(name, command, args, "long", "pointerOne")


def string_out_form(command, array_form):
    """A form that gives GL's string as a String: the chars and their length taken from GL."""
    chars = [p for p in command.params if p.base == "GLchar" and p.stars == 1 and not p.const]
    names = {p.name for p in command.params}
    if len(chars) != 1 or "bufSize" not in names or "length" not in names:
        return None
    args = []
    for a in array_form.args:
        if a.param is chars[0] or (a.param.name == "length" and a.kind == "array"):
            args.append(Arg(a.param, "dropped"))
        else:
            args.append(Arg(a.param, a.kind, a.jtype, a.extent, a.writes, a.nullable))
    offset_names(args)
    form = Form(command.name + "String", command, args, "String", "stringOut", base=array_form)
    return form


def map_forms(command):
    if command.name not in rules.MAPPED_BYTES:
        return []
    args = [Arg(p, "scalar", SCALARS[p.base]) for p in command.params]
    form = Form(command.name + "ByteBuffer", command, args, "ByteBuffer", "map")
    form.mapped_bytes, form.mapped_name = rules.MAPPED_BYTES[command.name]
    return [form]


def forms_of(command):
    """Every form of the command, before the names that the hand-written natives hold are
    taken out."""
    result = java_result(command)
    data = [p for p in command.params if p.pointer and isinstance(extent_of(command, p), Extent)]
    forms = []
    if takes_debug_callback(command):
        forms.append(Form(command.name, command, base_args(command), result, "callback"))
        return forms
    if data:
        if any(p.base == "void" for p in data):
            for suffix, element in rules.DATA_FORMS:
                forms.append(Form(command.name + suffix, command, base_args(command, element), result,
                                  "call", element=element))
        else:
            forms.append(Form(command.name, command, base_args(command), result, "call"))
        forms.append(Form(command.name + "a", command, base_args(command, addresses=True), result, "call"))
    else:
        forms.append(Form(command.name, command, base_args(command), result, "call"))
    forms += one_name_forms(command)
    one = one_value_form(command)
    if one:
        forms.append(one)
    pointer = pointer_one_form(command)
    if pointer:
        forms.append(pointer)
    array_form = forms[0] if forms[0].style == "call" and forms[0].arrays() else None
    if array_form is not None and array_form.element in ("", "byte"):
        out = string_out_form(command, array_form)
        if out:
            forms.append(out)
    forms += map_forms(command)
    return forms


def all_forms(commands, taken):
    """The forms of every command whose names the hand-written natives do not hold, and the
    forms with GL's own types beside the hand-written natives that narrow them. A form that a
    Java-written form calls may be a hand-written native of the same shape."""
    forms = []
    names = set()
    for command in commands:
        for form in forms_of(command):
            if form.name in names and form.style == "getOne":
                continue  # glGet*i_v beside glGet*iv: the plain query keeps the name
            if form.name in names:
                raise GeneratorError(f"two forms named {form.name}")
            names.add(form.name)
            if form.name in taken and form.name not in rules.WIDENED:
                continue
            if form.base is not None:
                form.base_hand_written = form.base.name in taken
            forms.append(form)
    return forms
