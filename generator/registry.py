"""The commands of OpenGL 1.0 to 4.6 (compatibility profile) as the Khronos registry gl.xml
states them: each command's prototype, the version that brought it and the extensions that
provide it under the same name."""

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


def load(path):
    """The commands of the gl API's features 1.0 through 4.6, in the order the features bring
    them."""
    root = ElementTree.parse(path).getroot()
    prototypes = {}
    for element in root.find("commands"):
        proto = element.find("proto")
        name = proto.find("name").text
        text = "".join(proto.itertext())
        result = text[: text.rfind(name)].strip()
        params = []
        for p in element.findall("param"):
            pname = p.find("name").text
            ctype, base, const, stars = _split_type("".join(p.itertext()), pname)
            params.append(Param(pname, ctype, base, const, stars, p.get("len")))
        prototypes[name] = (result, params)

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
        if not re.search(r"(^|\|)gl(\||$)", extension.get("supported", "")):
            continue
        for require in extension.findall("require"):
            if require.get("api") not in (None, "gl"):
                continue
            for c in require.findall("command"):
                command = commands.get(c.get("name"))
                if command is not None and extension.get("name") not in command.extensions:
                    command.extensions.append(extension.get("name"))
    return list(commands.values())
