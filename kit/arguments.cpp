// Checking and holding the Strings of the shared path, and the pointer-sized values.
#include "kit/arguments.h"

#include <cstdio>
#include <string>

namespace tavik {

// Checks and holds texts and pointer-sized values in two stages: a failed check throws and returns
// false, and a failed hold is reported through failed(). Holding relies on the checks having
// passed, as it does not test ranges or a null String[] again. Whether a long fits is only found
// out while holding.
void refusePointerSized(JNIEnv* env, jlong value, const char* name) {
    char message[160];
    std::snprintf(message, sizeof message,
                  "%s: %lld does not fit the 32-bit GLintptr and GLsizeiptr of this process", name,
                  static_cast<long long>(value));
    throwNew(env, "java/lang/IllegalArgumentException", message);
}

bool checked(JNIEnv* env, const TextArgument& t) {
    return (t.nullable && t.text == nullptr) || stringGiven(env, t.text, t.name);
}

bool checked(JNIEnv* env, const TextsArgument& t) {
    if (t.texts == nullptr) {
        throwNullArgument(env, t.name);
        return false;
    }
    const jsize count = env->GetArrayLength(t.texts);
    for (jsize i = 0; i < count; ++i) {
        jobject element = env->GetObjectArrayElement(t.texts, i);
        if (element == nullptr) {
            // A failed read also gives null, and its pending exception is kept. Otherwise a null
            // third String of names is reported as names[2].
            if (!env->ExceptionCheck())
                throwNullArgument(env, (std::string(t.name) + "[" + std::to_string(i) + "]").c_str());
            return false;
        }
        // Dropped on each round, so that a long array does not pile up local references.
        env->DeleteLocalRef(element);
    }
    return true;
}

HeldTexts::HeldTexts(JNIEnv* env, jobjectArray texts) {
    const jsize count = env->GetArrayLength(texts);
    // The loop below keeps its local references, so room for all of them is requested first.
    if (env->EnsureLocalCapacity(count) != JNI_OK) {
        failed_ = true;
        return;
    }
    held_.reserve(static_cast<std::size_t>(count));
    chars_.reserve(static_cast<std::size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(texts, i));
        held_.push_back(std::make_unique<Utf8Text>(env, text));
        if (held_.back()->failed()) {
            failed_ = true;
            return;
        }
        chars_.push_back(held_.back()->chars());
    }
}

namespace detail {

std::unique_ptr<HeldPointerSized> holdArgument(JNIEnv* env, const PointerSizedValues& e) {
    auto held = std::make_unique<HeldPointerSized>();
    held->null = e.a.array == nullptr;
    if (held->null || e.elements <= 0) return held;
    std::vector<jlong> longs(static_cast<std::size_t>(e.elements));
    env->GetLongArrayRegion(e.a.array, e.a.offset, static_cast<jsize>(e.elements), longs.data());
    for (std::size_t i = 0; i < longs.size(); ++i) {
        // The index is that of the Java array: with offset 4, the third value (i = 2) of sizes is
        // named sizes[6].
        const std::string name = std::string(e.a.name) + "[" + std::to_string(e.a.offset + i) + "]";
        if (!fitsPointerSized(env, longs[i], name.c_str())) {
            held->failed_ = true;
            return held;
        }
    }
    held->values.assign(longs.begin(), longs.end());
    return held;
}

std::unique_ptr<HeldText> holdArgument(JNIEnv* env, const TextArgument& t) {
    auto held = std::make_unique<HeldText>();
    // A null text leaves utf8 empty, which counts as no failure and gives GL a null address with
    // length 0.
    if (t.text != nullptr) held->utf8 = std::make_unique<Utf8Text>(env, t.text);
    return held;
}

}  // namespace detail
}  // namespace tavik
