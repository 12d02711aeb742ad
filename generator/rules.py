"""The hand-kept tables of the generator: what the registry does not say about a command's
pointers. Each table is the one place its rule is written.

Extents are written as C++ expressions over the native's parameters, in the functions of
kit/extents.h; the registry's own lengths are translated by forms.extent_of."""

# Pointers that GL keeps past the call, or takes as an offset into a bound buffer object:
# vertex and client arrays, indices, indirect commands, the feedback and selection buffers.
# Java passes them as a long (an offset or a native address), never as an array.
KEPT_LENGTHS = {
    "COMPSIZE(size,type,stride)",
    "COMPSIZE(type,stride)",
    "COMPSIZE(stride)",
    "COMPSIZE(format,stride)",
    "COMPSIZE(count,type)",
    "COMPSIZE(drawcount,stride)",
}
KEPT = {
    ("glDrawArraysIndirect", "indirect"),
    ("glDrawElementsIndirect", "indirect"),
    ("glMultiDrawArraysIndirectCount", "indirect"),
    ("glMultiDrawElementsIndirectCount", "indirect"),
    ("glMultiDrawElements", "indices"),
    ("glMultiDrawElementsBaseVertex", "indices"),
    ("glFeedbackBuffer", "buffer"),
    ("glSelectBuffer", "buffer"),
    ("glObjectPtrLabel", "ptr"),
    ("glGetObjectPtrLabel", "ptr"),
    ("glDebugMessageCallback", "userParam"),
}

# Lengths the registry leaves out, in the registry's own notation (or a COMPSIZE pattern of
# the table below): mostly the direct-state-access forms of commands that have them.
MISSING_LENGTHS = {
    ("glNamedBufferData", "data"): "size",
    ("glClearNamedBufferData", "data"): "COMPSIZE(format,type)",
    ("glClearNamedBufferSubData", "data"): "COMPSIZE(format,type)",
    ("glGetNamedBufferParameteriv", "params"): "COMPSIZE(pname)",
    ("glGetNamedBufferParameteri64v", "params"): "COMPSIZE(pname)",
    ("glGetNamedBufferSubData", "data"): "size",
    ("glNamedFramebufferDrawBuffers", "bufs"): "n",
    ("glInvalidateNamedFramebufferData", "attachments"): "numAttachments",
    ("glInvalidateNamedFramebufferSubData", "attachments"): "numAttachments",
    ("glClearNamedFramebufferiv", "value"): "COMPSIZE(buffer)",
    ("glClearNamedFramebufferuiv", "value"): "COMPSIZE(buffer)",
    ("glClearNamedFramebufferfv", "value"): "COMPSIZE(buffer)",
    ("glGetNamedFramebufferParameteriv", "param"): "COMPSIZE(pname)",
    ("glGetNamedFramebufferAttachmentParameteriv", "params"): "COMPSIZE(pname)",
    ("glGetNamedRenderbufferParameteriv", "params"): "COMPSIZE(pname)",
    ("glGetTransformFeedbackiv", "param"): "COMPSIZE(pname)",
    ("glGetTransformFeedbacki_v", "param"): "COMPSIZE(pname)",
    ("glGetTransformFeedbacki64_v", "param"): "COMPSIZE(pname)",
    ("glTextureSubImage1D", "pixels"): "COMPSIZE(format,type,width)",
    ("glTextureSubImage2D", "pixels"): "COMPSIZE(format,type,width,height)",
    ("glTextureSubImage3D", "pixels"): "COMPSIZE(format,type,width,height,depth)",
    ("glCompressedTextureSubImage1D", "data"): "imageSize",
    ("glCompressedTextureSubImage2D", "data"): "imageSize",
    ("glCompressedTextureSubImage3D", "data"): "imageSize",
    ("glTextureParameterfv", "param"): "COMPSIZE(pname)",
    ("glTextureParameterIiv", "params"): "COMPSIZE(pname)",
    ("glTextureParameterIuiv", "params"): "COMPSIZE(pname)",
    ("glTextureParameteriv", "param"): "COMPSIZE(pname)",
    ("glGetTextureImage", "pixels"): "bufSize",
    ("glGetCompressedTextureImage", "pixels"): "bufSize",
    ("glGetTextureLevelParameterfv", "params"): "COMPSIZE(pname)",
    ("glGetTextureLevelParameteriv", "params"): "COMPSIZE(pname)",
    ("glGetTextureParameterfv", "params"): "COMPSIZE(pname)",
    ("glGetTextureParameterIiv", "params"): "COMPSIZE(pname)",
    ("glGetTextureParameterIuiv", "params"): "COMPSIZE(pname)",
    ("glGetTextureParameteriv", "params"): "COMPSIZE(pname)",
    ("glVertexArrayVertexBuffers", "buffers"): "count",
    ("glVertexArrayVertexBuffers", "offsets"): "count",
    ("glVertexArrayVertexBuffers", "strides"): "count",
    ("glGetVertexArrayiv", "param"): "COMPSIZE(pname)",
    ("glGetVertexArrayIndexediv", "param"): "COMPSIZE(pname)",
    ("glGetVertexArrayIndexed64iv", "param"): "COMPSIZE(pname)",
    ("glGetTextureSubImage", "pixels"): "bufSize",
    ("glGetCompressedTextureSubImage", "pixels"): "bufSize",
    ("glGetnMapfv", "v"): "COMPSIZE(bufSize)",
    ("glGetnMapiv", "v"): "COMPSIZE(bufSize)",
    ("glGetnPixelMapuiv", "values"): "COMPSIZE(bufSize)",
    ("glGetnPixelMapusv", "values"): "COMPSIZE(bufSize)",
    ("glSpecializeShader", "pConstantIndex"): "numSpecializationConstants",
    ("glSpecializeShader", "pConstantValue"): "numSpecializationConstants",
}

# How many values a parameter vector chosen by pname holds, for the commands that read one.
PNAME_READS = {}
for _names, _rule in [
    (
        "glTexParameterfv glTexParameteriv glTexParameterIiv glTexParameterIuiv "
        "glTextureParameterfv glTextureParameteriv glTextureParameterIiv glTextureParameterIuiv "
        "glSamplerParameterfv glSamplerParameteriv glSamplerParameterIiv glSamplerParameterIuiv",
        "texParameterValues(pname)",
    ),
    ("glFogfv glFogiv", "fogValues(pname)"),
    ("glLightfv glLightiv", "lightValues(pname)"),
    ("glLightModelfv glLightModeliv", "lightModelValues(pname)"),
    ("glMaterialfv glMaterialiv", "materialValues(pname)"),
    ("glTexEnvfv glTexEnviv", "texEnvValues(pname)"),
    ("glTexGendv glTexGenfv glTexGeniv", "texGenValues(pname)"),
    ("glPointParameterfv glPointParameteriv", "pointParameterValues(pname)"),
    ("glPatchParameterfv", "patchParameterValues(pname)"),
]:
    for _name in _names.split():
        PNAME_READS[_name] = _rule

# How many values a query writes for its pname, where a rule knows it; every other query of
# a pname is `unlisted` (at least one; GL answers into the library's own buffer, never past
# the array).
PNAME_QUERIES = {}
for _names, _rule in [
    ("glGetBooleanv glGetDoublev glGetFloatv glGetIntegerv glGetInteger64v", "valuesOfState(pname)"),
    ("glGetActiveSubroutineUniformiv", "exactly(subroutineUniformValues(program, shadertype, index, pname))"),
    ("glGetActiveAtomicCounterBufferiv", "exactly(atomicCounterBufferValues(program, bufferIndex, pname))"),
    ("glGetLightfv glGetLightiv", "exactly(lightValues(pname))"),
    ("glGetMaterialfv glGetMaterialiv", "exactly(materialValues(pname))"),
    ("glGetTexEnvfv glGetTexEnviv", "exactly(texEnvValues(pname))"),
    ("glGetTexGendv glGetTexGenfv glGetTexGeniv", "exactly(texGenValues(pname))"),
    (
        "glGetTexParameterfv glGetTexParameteriv glGetTexParameterIiv glGetTexParameterIuiv "
        "glGetTextureParameterfv glGetTextureParameteriv glGetTextureParameterIiv "
        "glGetTextureParameterIuiv glGetSamplerParameterfv glGetSamplerParameteriv "
        "glGetSamplerParameterIiv glGetSamplerParameterIuiv",
        "exactly(texParameterValues(pname))",
    ),
]:
    for _name in _names.split():
        PNAME_QUERIES[_name] = _rule

# The other COMPSIZE patterns: (kind, C++ extent). Kinds: "elements" of the array's type,
# "bytes" of untyped data, "query" (values as QueryValues), "image" (pixels under the pixel
# storage state: the image's description), "string", "kept". A dict value is chosen by
# command.
PATTERNS = {
    "COMPSIZE(format,type,width)": ("image", "extent1D(width), format, type"),
    "COMPSIZE(format,type,width,height)": ("image", "extent2D(width, height), format, type"),
    "COMPSIZE(format,type,width,height,depth)": ("image", "extent3D(width, height, depth), format, type"),
    "COMPSIZE(target,level,format,type)": ("image", "textureLevelExtent(target, level), format, type"),
    "COMPSIZE(width,height)": ("image", "extent2D(width, height), GL_COLOR_INDEX, GL_BITMAP"),
    "COMPSIZE()": {
        "glPolygonStipple": ("image", "stippleExtent, GL_COLOR_INDEX, GL_BITMAP"),
        "glGetPolygonStipple": ("image", "stippleExtent, GL_COLOR_INDEX, GL_BITMAP"),
        "glGetUniformBlockIndex": ("string", None),
    },
    "COMPSIZE(target,level)": ("bytes", "compressedLevelBytes(target, level)"),
    "COMPSIZE(n,type)": ("bytes", "callListsBytes(n, type)"),
    "COMPSIZE(format,type)": ("bytes", "pixelBytes(format, type)"),
    "COMPSIZE(size)": ("bytes", "elements(size)"),
    "COMPSIZE(bufSize)": ("bytes", "elements(bufSize)"),
    "COMPSIZE(target,stride,order)": ("elements", "mapPoints(target, stride, order)"),
    "COMPSIZE(target,ustride,uorder,vstride,vorder)": (
        "elements",
        "mapPoints(target, ustride, uorder, vstride, vorder)",
    ),
    "COMPSIZE(target,query)": ("query", "exactly(mapValues(target, query))"),
    "COMPSIZE(map)": ("query", "exactly(pixelMapValues(map))"),
    "COMPSIZE(program,location)": ("query", "unlisted"),
    "COMPSIZE(target)": ("query", "unlisted"),
    "COMPSIZE(buffer)": ("elements", "clearBufferValues(buffer)"),
    "COMPSIZE(uniformCount)": ("elements", "elements(uniformCount)"),
    "COMPSIZE(uniformCount,pname)": ("elements", "elements(uniformCount)"),
    "COMPSIZE(program,uniformBlockIndex,pname)": (
        "query",
        "exactly(uniformBlockValues(program, uniformBlockIndex, pname))",
    ),
    "COMPSIZE(count)": {
        "glViewportArrayv": ("elements", "vectors(count, 4)"),
        "glScissorArrayv": ("elements", "vectors(count, 4)"),
        "glDepthRangeArrayv": ("elements", "vectors(count, 2)"),
    },
    "COMPSIZE(name)": ("string", None),
    "COMPSIZE(label,length)": ("string", "length"),
    "COMPSIZE(buf,length)": ("string", "length"),
    "COMPSIZE(message,length)": ("string", "length"),
}

# Arrays that may be null, standing for GL's null pointer: storage without contents, a value
# of zeros, a length or log not asked for, a label removed.
NULLABLE = {
    ("glBufferData", "data"),
    ("glBufferStorage", "data"),
    ("glNamedBufferData", "data"),
    ("glNamedBufferStorage", "data"),
    ("glClearBufferData", "data"),
    ("glClearBufferSubData", "data"),
    ("glClearNamedBufferData", "data"),
    ("glClearNamedBufferSubData", "data"),
    ("glClearTexImage", "data"),
    ("glClearTexSubImage", "data"),
    ("glObjectLabel", "label"),
    ("glObjectPtrLabel", "label"),
    ("glGetDebugMessageLog", "sources"),
    ("glGetDebugMessageLog", "types"),
    ("glGetDebugMessageLog", "ids"),
    ("glGetDebugMessageLog", "severities"),
    ("glGetDebugMessageLog", "lengths"),
    ("glGetDebugMessageLog", "messageLog"),
    ("glDebugMessageControl", "ids"),
}
# Every `GLsizei *length` that GL writes a string's length to may be null too. The multi-binds
# take null names for "unbind the range". (Their offsets, sizes and strides stay arrays: GL
# reads them whenever the names are given.)
NULLABLE |= {
    ("glBindBuffersBase", "buffers"),
    ("glBindBuffersRange", "buffers"),
    ("glBindTextures", "textures"),
    ("glBindSamplers", "samplers"),
    ("glBindImageTextures", "textures"),
    ("glBindVertexBuffers", "buffers"),
    ("glVertexArrayVertexBuffers", "buffers"),
}

# The parameters that bound what a query writes into an array: GL writes at most that many
# values or bytes (a count given to a glGet* is such a bound). GL refuses a negative one, but
# some drivers take it for no bound at all, so the array forms refuse it before GL is called.
OUTPUT_BOUNDS = {"bufSize", "rowBufSize", "columnBufSize", "maxCount"}


def bounds_output(command, name):
    return name in OUTPUT_BOUNDS or (name == "count" and command.name.startswith("glGet"))


# Queries given a count of values to write, whose driver may write more than the count where
# how many it has depends on state only GL knows (a block's members for GL_ACTIVE_VARIABLES, a
# subroutine uniform's subroutines for GL_COMPATIBLE_SUBROUTINES). Every form of the command
# calls the kit's function of the same parameters (and JNIEnv* first) instead of GL: it gives
# GL room for all it has, and keeps the first `count` values.
ROOMY_CALLS = {"glGetProgramResourceiv": "programResourceValues"}

# The bytes that the string of each String form takes, its 0 included, as GL reports them: a
# Java expression over the form's parameters, asked before the String form calls its array
# form (java/tavik/StringResults.java). The info logs of the hand-written natives are asked
# through the same entry as the logs.
STRING_LENGTHS = {
    "glGetActiveAttrib": "glGetProgrami(program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH)",
    "glGetActiveUniform": "glGetProgrami(program, GL_ACTIVE_UNIFORM_MAX_LENGTH)",
    "glGetActiveUniformName": "glGetProgrami(program, GL_ACTIVE_UNIFORM_MAX_LENGTH)",
    "glGetActiveUniformBlockName": "glGetActiveUniformBlocki(program, uniformBlockIndex, GL_UNIFORM_BLOCK_NAME_LENGTH)",
    "glGetActiveSubroutineUniformName": "glGetActiveSubroutineUniformi(program, shadertype, index, GL_UNIFORM_NAME_LENGTH)",
    "glGetActiveSubroutineName": "StringResults.programStage(program, shadertype, GL_ACTIVE_SUBROUTINE_MAX_LENGTH)",
    "glGetTransformFeedbackVarying": "glGetProgrami(program, GL_TRANSFORM_FEEDBACK_VARYING_MAX_LENGTH)",
    "glGetProgramResourceName": "StringResults.resourceProperty(program, programInterface, index, GL_NAME_LENGTH)",
    "glGetProgramInfoLog": "StringResults.programParameter(program, GL_INFO_LOG_LENGTH)",
    "glGetShaderInfoLog": "StringResults.shaderParameter(shader, GL_INFO_LOG_LENGTH)",
    "glGetProgramPipelineInfoLog": "glGetProgramPipelinei(pipeline, GL_INFO_LOG_LENGTH)",
    "glGetShaderSource": "glGetShaderi(shader, GL_SHADER_SOURCE_LENGTH)",
    "glGetObjectLabel": "glGetInteger(GL_MAX_LABEL_LENGTH)",
    "glGetObjectPtrLabel": "glGetInteger(GL_MAX_LABEL_LENGTH)",
}

# Read-backs of pixels whose extent is a byte count: with a pixel pack buffer bound, their
# pointer is an offset into it.
PACKED_BYTES = {
    "glGetCompressedTexImage", "glGetCompressedTextureImage", "glGetCompressedTextureSubImage",
    "glGetTextureImage", "glGetTextureSubImage", "glGetnCompressedTexImage", "glGetnTexImage",
    "glReadnPixels", "glGetnPolygonStipple", "glGetnColorTable", "glGetnConvolutionFilter",
    "glGetnHistogram", "glGetnMinmax",
}

# Images whose null array gives the level storage without contents (the others take null for
# offset 0 of a bound pixel buffer).
ALLOCATING_IMAGES = {"glTexImage1D", "glTexImage2D", "glTexImage3D"}

# The bytes a map's ByteBuffer form gives (the length asked for, or the size of the whole
# buffer), and the name its refusal gives them when no ByteBuffer holds that many.
MAPPED_BYTES = {
    "glMapBuffer": ("boundBufferBytes(target)", "GL_BUFFER_SIZE"),
    "glMapNamedBuffer": ("namedBufferBytes(buffer)", "GL_BUFFER_SIZE"),
    "glMapBufferRange": ("length", "length"),
    "glMapNamedBufferRange": ("length", "length"),
}

# Commands whose hand-written natives narrow one of GL's types (a float depth where GL takes a
# GLdouble, an int timeout where GL takes a GLuint64): their forms with GL's own types are
# generated all the same, as overloads of the hand-written names (GLCommands' natives have
# JNI names of their own, so the two never meet).
WIDENED = {"glClearDepth", "glDepthRange", "glClientWaitSync", "glWaitSync"}

# The element types of the Java array forms of untyped data, with their data suffixes.
DATA_FORMS = [("ub", "byte"), ("us", "short"), ("i", "int"), ("f", "float")]
