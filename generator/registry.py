"""The commands of OpenGL 1.0 to 4.6 (compatibility profile) as the Khronos registry gl.xml
states them: each command's prototype, the version that brought it and the extensions that
provide it under the same name."""

import functools
import re
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass, field
from typing import List, Optional


@dataclass
class Param:
    name: str
    ctype: str  # the C type as written, e.g. "const GLfloat *"
    base: str  # the type pointed at or the scalar type: "GLfloat", "void", "GLchar"
    const: bool  # the data pointed at is const
    stars: int  # levels of indirection
    length: Optional[str]  # the registry's len attribute
    group: Optional[str] = None  # the registry's group: the enumerants the value is one of

    @property
    def pointer(self):
        return self.stars > 0


@dataclass
class Command:
    name: str
    result: str  # the C result type, e.g. "void", "GLuint", "const GLubyte *"
    params: List[Param]
    version: str  # "1.0" ... "4.6"
    extensions: List[str] = field(default_factory=list)

    @property
    def major_minor(self):
        major, minor = self.version.split(".")
        return int(major), int(minor)

    @property
    def through_entry(self):
        """Whether the command is fetched by name: everything past OpenGL 1.1."""
        return self.major_minor > (1, 1)

    def param(self, name):
        return next(p for p in self.params if p.name == name)

    def c_params(self):
        """The parameter list of the C prototype ("void" for none)."""
        return ", ".join(declare(p.ctype, p.name) for p in self.params) or "void"


def declare(ctype, name):
    """A C declaration of name with type ctype, as the registry writes its prototypes."""
    return f"{ctype}{'' if ctype.endswith('*') else ' '}{name}"


def _split_type(text, name):
    ctype = text[: text.rfind(name)].strip()
    stars = ctype.count("*")
    words = ctype.replace("*", " ").split()
    base = next(w for w in words if w != "const")
    const = words[0] == "const"
    return ctype, base, const, stars


@functools.lru_cache(maxsize=None)
def _root(path):
    return ElementTree.parse(path).getroot()


@functools.lru_cache(maxsize=None)
def _prototypes(path):
    prototypes = {}
    for element in _root(path).find("commands"):
        proto = element.find("proto")
        name = proto.find("name").text
        text = "".join(proto.itertext())
        result = text[: text.rfind(name)].strip()
        params = []
        for p in element.findall("param"):
            pname = p.find("name").text
            ctype, base, const, stars = _split_type("".join(p.itertext()), pname)
            params.append(Param(pname, ctype, base, const, stars, p.get("len"), p.get("group")))
        prototypes[name] = (result, params)
    return prototypes


def prototype(path, name):
    """The command of that name as the registry declares it, of any API or extension (its
    version left empty); None where the registry has no such command."""
    found = _prototypes(path).get(name)
    return Command(name, found[0], found[1], "") if found else None


def _supports_gl(extension):
    """Whether desktop OpenGL has the extension: its `supported` names gl or glcore."""
    return re.search(r"(^|\|)(gl|glcore)(\||$)", extension.get("supported", "")) is not None


@dataclass
class Enumerant:
    name: str
    value: int
    groups: List[str]


def enumerants(path, extensions=None):
    """The enumerants that OpenGL and its extensions (those named, where `extensions` is given)
    require, with 32-bit values, in the order of preference of their names: those of the
    versions first, in the order the versions bring them, then those of the extensions."""
    root = _root(path)
    declared = {}
    for block in root.findall("enums"):
        for e in block.findall("enum"):
            if e.get("api") not in (None, "gl"):
                continue
            try:
                value = int(e.get("value"), 0)
            except (TypeError, ValueError):
                continue
            if 0 <= value <= 0xFFFFFFFF:
                groups = [g for g in (e.get("group") or "").split(",") if g]
                declared.setdefault(e.get("name"), Enumerant(e.get("name"), value, groups))
    order = []
    seen = set()
    requirements = [f for f in root.findall("feature") if f.get("api") == "gl"]
    requirements += [x for x in root.find("extensions")
                     if _supports_gl(x) and (extensions is None or x.get("name") in extensions)]
    for source in requirements:
        for require in source.findall("require"):
            if require.get("api") not in (None, "gl"):
                continue
            for e in require.findall("enum"):
                name = e.get("name")
                if name in declared and name not in seen:
                    seen.add(name)
                    order.append(declared[name])
    return order


def load(path):
    """The commands of the gl API's features 1.0 through 4.6, in the order the features bring
    them."""
    root = _root(path)
    prototypes = _prototypes(path)

    commands = {}
    for feature in root.findall("feature"):
        if feature.get("api") != "gl":
            continue
        for require in feature.findall("require"):
            for c in require.findall("command"):
                name = c.get("name")
                if name not in commands:
                    result, params = prototypes[name]
                    commands[name] = Command(name, result, params, feature.get("number"))

    for extension in root.find("extensions"):
        if not _supports_gl(extension):
            continue
        for require in extension.findall("require"):
            if require.get("api") not in (None, "gl"):
                continue
            for c in require.findall("command"):
                command = commands.get(c.get("name"))
                if command is not None and extension.get("name") not in command.extensions:
                    command.extensions.append(extension.get("name"))
    return list(commands.values())
