// The records of what each context has, and how they are read from GL.
#include "context/capabilities.h"

#include "context/extensions.h"
#include "gl/gl.h"
#include "platform/lock.h"

#include <cstdio>
#include <vector>

namespace tavik {

namespace {

struct Record {
    HGLRC context;
    ContextFigures figures;
    jobject kept;  // a global reference, or null
};

// Made on first use and never destroyed, so that no destructor runs at exit while another
// thread may still look.
Lock recordsLock;
std::vector<Record>* records = nullptr;

Record* recordOf(HGLRC context) {
    if (records == nullptr) return nullptr;
    for (Record& record : *records)
        if (record.context == context) return &record;
    return nullptr;
}

GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Appends the space-separated names of a GL_EXTENSIONS string, each followed by one space.
// Every byte that is not printable ASCII becomes '?', so that the text is modified UTF-8 for
// Java whatever a driver answers.
void appendNames(std::string& names, const char* listed) {
    if (listed == nullptr) return;
    bool inName = false;
    for (; *listed; ++listed) {
        const auto byte = static_cast<unsigned char>(*listed);
        if (byte == ' ') {
            if (inName) names.push_back(' ');
            inName = false;
            continue;
        }
        names.push_back(byte > 0x20 && byte < 0x7F ? static_cast<char>(byte) : '?');
        inName = true;
    }
    if (inName) names.push_back(' ');
}

}  // namespace

ContextFigures readContextFigures() {
    ContextFigures figures;
    // "4.5 (Compatibility Profile) Mesa 22.3.6": the version leads the string at every version.
    if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
        std::sscanf(version, "%d.%d", &figures.major, &figures.minor);
    if (figures.major >= 3) {
        figures.major = integer(GL_MAJOR_VERSION);
        figures.minor = integer(GL_MINOR_VERSION);
        figures.flags = integer(GL_CONTEXT_FLAGS);
    }
    if (figures.major > 3 || (figures.major == 3 && figures.minor >= 2))
        figures.profileMask = integer(GL_CONTEXT_PROFILE_MASK);
    // A core profile has no GL_EXTENSIONS string: from 3.0 on the names are read one by one.
    if (figures.major >= 3 && extensions().glGetStringi) {
        const GLint count = integer(GL_NUM_EXTENSIONS);
        for (GLint i = 0; i < count; ++i)
            appendNames(figures.extensions,
                        reinterpret_cast<const char*>(extensions().glGetStringi(GL_EXTENSIONS, i)));
    } else {
        appendNames(figures.extensions, reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    }
    // A driver that refused one of the queries leaves nothing for the program's first call
    // (a lost context would answer for ever: a few reads at most).
    for (int read = 0; read < 8 && glGetError() != GL_NO_ERROR; ++read) {}
    return figures;
}

void recordCapabilities(JNIEnv* env, HGLRC context) {
    Record record{context, readContextFigures(), nullptr};
    jobject stale = nullptr;
    {
        Locked locked(recordsLock);
        if (records == nullptr) records = new std::vector<Record>;
        if (Record* old = recordOf(context)) {
            // The handle of a context that went without being forgotten: its object is not
            // this one's.
            stale = old->kept;
            *old = std::move(record);
        } else {
            records->push_back(std::move(record));
        }
    }
    if (stale) env->DeleteGlobalRef(stale);
}

void forgetCapabilities(JNIEnv* env, HGLRC context) {
    jobject kept = nullptr;
    {
        Locked locked(recordsLock);
        Record* record = recordOf(context);
        if (record == nullptr) return;
        kept = record->kept;
        records->erase(records->begin() + (record - records->data()));
    }
    if (kept) env->DeleteGlobalRef(kept);
}

bool recordedFigures(HGLRC context, ContextFigures& figures) {
    Locked locked(recordsLock);
    const Record* record = recordOf(context);
    if (record == nullptr) return false;
    figures = record->figures;
    return true;
}

jobject keptCapabilities(JNIEnv* env, HGLRC context, bool* recorded) {
    Locked locked(recordsLock);
    const Record* record = recordOf(context);
    *recorded = record != nullptr;
    return record && record->kept ? env->NewLocalRef(record->kept) : nullptr;
}

jobject keepCapabilities(JNIEnv* env, HGLRC context, jobject made) {
    jobject global = env->NewGlobalRef(made);
    if (global == nullptr) return nullptr;
    jobject kept = nullptr;
    {
        Locked locked(recordsLock);
        if (Record* record = recordOf(context)) {
            if (record->kept == nullptr) {
                record->kept = global;
                global = nullptr;
            }
            kept = env->NewLocalRef(record->kept);
        }
    }
    if (global) env->DeleteGlobalRef(global);
    return kept;
}

}  // namespace tavik
