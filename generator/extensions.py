"""The extension commands of desktop OpenGL: every command that an extension the registry marks
as supported by gl or glcore requires, and that no version of OpenGL brings under the same
name. Each is fetched by its own name through the entry table and gets the forms a core command
of its shape gets (forms.py). Where the extents of its arrays are not known (a COMPSIZE the rules
hold no entry for, a pointer with no length), it gets its address form alone. A core command
that the registry says an extension command aliases (`<alias>`) calls that entry where the
driver lacks the core one (aliases(), the table gl/extension_entries.h hands the fetch loop)."""

import re
from dataclasses import replace

import forms as F
import registry

# The extension types as the core type of the same width and meaning, which the forms, the
# call table and the debug build's descriptions know. The C type a parameter is written with
# (Param.ctype) stays the extension's.
CORE_TYPES = {
    "GLint64EXT": "GLint64", "GLuint64EXT": "GLuint64", "GLhandleARB": "GLuint", "GLcharARB": "GLchar",
    "GLhalfNV": "GLushort", "GLfixed": "GLint", "GLclampx": "GLint", "GLclampf": "GLfloat",
    "GLclampd": "GLdouble", "GLintptrARB": "GLintptr", "GLsizeiptrARB": "GLsizeiptr",
    "GLvdpauSurfaceNV": "GLintptr", "GLDEBUGPROCARB": "GLDEBUGPROC", "GLDEBUGPROCKHR": "GLDEBUGPROC",
}  # fmt: skip

# Opaque handles of pointer type, taken and given as Java longs like a GLsync.
HANDLE_TYPES = {"GLeglImageOES", "GLeglClientBufferEXT"}

# Commands left out, each with why: no Java form could carry what they take or give.
LEFT_OUT = {
    "glDebugMessageCallbackAMD": "its callback (GLDEBUGPROCAMD) has a signature of its own, which the "
                                 "library's debug callback does not take",
    "glGetVkProcAddrNV": "it gives a Vulkan function pointer (GLVULKANPROCNV), which only native code can call",
}


class ExtensionCommand(registry.Command):
    """A command that only extensions bring: fetched by name, like the commands past 1.1."""

    addresses_only = False  # set where the extents of its arrays are not known

    @property
    def major_minor(self):
        return 0, 0

    @property
    def through_entry(self):
        return True

    @property
    def brought_by(self):
        return ", ".join(self.extensions)


def core_type(ctype):
    """A C type with each extension type written as its core type (a handle as void*), so the
    generated code needs none of the extension typedefs of the system's glext.h."""
    ctype = re.sub(r"\b\w+\b", lambda m: CORE_TYPES.get(m.group(0), m.group(0)), ctype)
    return re.sub(r"\b(" + "|".join(sorted(HANDLE_TYPES)) + r")\b", "void *", ctype).replace("* *", "**")


def _core_param(p):
    base = CORE_TYPES.get(p.base, p.base)
    ctype = core_type(p.ctype)
    if p.base in HANDLE_TYPES:
        base = "void" if p.pointer else "GLsync"  # a scalar handle: a long, as a sync object is
    if p.base == "struct":  # an OpenCL object: untyped memory to GL's caller
        base, ctype = "void", re.sub(r"struct\s+\w+", "void", ctype)
    return replace(p, ctype=ctype, base=base)


def load(path, core_commands):
    """The extension commands of desktop GL in the registry's order of extensions, each with the
    extensions that require it; the left-out ones are not among them."""
    core = {c.name for c in core_commands}
    found = {}
    for extension, name in registry.desktop_requirements(path):
        if name in core or name in LEFT_OUT:
            continue
        if name not in found:
            prototype = registry.prototype(path, name)
            params = [_core_param(p) for p in prototype.params]
            found[name] = ExtensionCommand(name, core_type(prototype.result), params, "")
        if extension not in found[name].extensions:
            found[name].extensions.append(extension)
    return list(found.values())


def aliases(path, core_commands, fetched_only=True):
    """For each core command fetched by name (past OpenGL 1.1; any, without `fetched_only`) that
    extension commands alias: their names, in the registry's order of commands."""
    core = {c.name for c in core_commands if c.through_entry or not fetched_only}
    found = {}
    for element in registry._root(path).find("commands"):
        alias = element.find("alias")
        name = element.find("proto").find("name").text
        if alias is not None and alias.get("name") in core and name not in core:
            found.setdefault(alias.get("name"), []).append(name)
    return found


def address_form(command):
    """The one form of a command whose extents are not known: every data pointer an address."""
    args = []
    for p in command.params:
        if p.pointer:
            args.append(F.Arg(p, "address", "long", writes=not p.const))
        elif p.base == "GLDEBUGPROC":
            args.append(F.Arg(p, "callback", "GLDebugMessageCallback"))
        elif p.base in F.SCALARS:
            args.append(F.Arg(p, "scalar", F.SCALARS[p.base]))
        else:
            raise F.GeneratorError(f"{command.name}.{p.name}: a type no Java form carries ({p.ctype}); "
                                   f"give it a core type in extensions.CORE_TYPES or leave the command "
                                   f"out in extensions.LEFT_OUT")
    return F.Form(command.name + "a", command, args, F.java_result(command), "call")


# The styles an extension command's forms take: the calls, and the one-name and one-value forms.
# String and map forms need per-command rules (rules.STRING_LENGTHS, rules.MAPPED_BYTES) that
# only core commands have.
STYLES = ("call", "genOne", "deleteOne", "getOne", "pointerOne", "callback")


def forms_of(command):
    """The forms of an extension command: those of its shape where its arrays' extents are
    known (by the rules of its name, or of the core command it aliases: share_core_rules), its
    address form alone where they are not (command.addresses_only)."""
    try:
        found = F.forms_of(command)
    except (F.GeneratorError, KeyError):
        command.addresses_only = True
        return [address_form(command)]
    return [form for form in found
            if form.style in STYLES and (form.style == "call" or form.name != command.name)]


def share_core_rules(core_of):
    """Gives each extension command that aliases a core command (core_of: extension name ->
    core name) the core command's rules: what GL keeps, the lengths the registry leaves out,
    the values of a pname, the COMPSIZE rules, the nullable arrays, the packed and allocating
    images."""
    def pairs(table):
        return {(ext, param) for ext, core in core_of.items() for c, param in table if c == core}

    def names(table):
        return {ext for ext, core in core_of.items() if core in table}

    rules = F.rules
    rules.KEPT |= pairs(rules.KEPT)
    rules.NULLABLE |= pairs(rules.NULLABLE)
    rules.MISSING_LENGTHS.update({(ext, param): rules.MISSING_LENGTHS[(core, param)]
                                  for ext, core in core_of.items() for c, param in list(rules.MISSING_LENGTHS)
                                  if c == core})
    for table in (rules.PNAME_READS, rules.PNAME_QUERIES):
        table.update({ext: table[core] for ext, core in core_of.items() if core in table})
    for rule in rules.PATTERNS.values():
        if isinstance(rule, dict):
            rule.update({ext: rule[core] for ext, core in core_of.items() if core in rule})
    rules.PACKED_BYTES |= names(rules.PACKED_BYTES)
    rules.ALLOCATING_IMAGES |= names(rules.ALLOCATING_IMAGES)


def alias_targets(path, core_commands, commands):
    """For each extension command that aliases a core command with the same parameter names:
    that core command's name."""
    by_name = {c.name: c for c in core_commands}
    targets = {}
    for core_name, names in aliases(path, core_commands, fetched_only=False).items():
        core_params = [p.name for p in by_name[core_name].params]
        for c in commands:
            if c.name in names and [p.name for p in c.params] == core_params:
                targets[c.name] = core_name
    return targets


def all_forms(commands, taken, names):
    """The forms of every extension command whose names neither the hand-written natives nor
    the core forms (`names`) hold."""
    result = []
    for command in commands:
        for form in forms_of(command):
            if form.name in taken:
                continue
            if form.name in names:
                if form.style == "getOne":
                    continue
                raise F.GeneratorError(f"two forms named {form.name}")
            names.add(form.name)
            result.append(form)
    return result


def entries(commands):
    """gl/extension_entries.h: the entries of the extension commands (those gl/entry_points.h
    does not list by hand)."""
    lines = [
        "// Generated by generator/generate.py from the Khronos registry (gl.xml): do not edit.",
        "// The commands that only extensions of desktop OpenGL bring, in the notation of",
        "// gl/entry_points.h: GL(type, name, 0, 0, extensions); the types are those of",
        "// gl/extension_types.h.",
        "#pragma once",
        "",
        "#define TAVIK_EXTENSION_ENTRIES(GL, WGL) \\",
    ]
    for i, c in enumerate(commands):
        tail = " \\" if i + 1 < len(commands) else ""
        lines.append(f'  GL(tavik::proc::{c.name}, {c.name}, 0, 0, "{" ".join(c.extensions)}"){tail}')
    return "\n".join(lines) + "\n"


def alias_entries(aliases_of, fetched):
    """gl/alias_entries.h: ALIAS(core, alias) for each alias of a core command, in the order
    the fetch loop tries them."""
    lines = [
        "// Generated by generator/generate.py from the Khronos registry (gl.xml): do not edit.",
        "// The extension entries that a core command's entry takes where the driver lacks the core",
        "// one: ALIAS(core, alias), the aliases of one command in the order they are tried.",
        "#pragma once",
        "",
        "#define TAVIK_ALIAS_ENTRIES(ALIAS) \\",
    ]
    pairs = [(core, alias) for core, names in aliases_of.items() for alias in names if alias in fetched]
    for i, (core, alias) in enumerate(pairs):
        tail = " \\" if i + 1 < len(pairs) else ""
        lines.append(f"  ALIAS({core}, {alias}){tail}")
    return "\n".join(lines) + "\n"


def types(commands):
    """gl/extension_types.h: the function types of the extension commands that are fetched."""
    return registry.function_types(commands, "the commands that only extensions bring")
