// The value rules of base/convert.h, for both pointer widths: the 32-bit rule is the one
// the Windows DLL lives by, instantiated here with uint32_t.
#include "base/convert.h"

#include <gtest/gtest.h>

#include <cstdint>

using tavik::addressFromLong;
using tavik::longFromAddress;

namespace {

struct Outgoing32 {
    std::uint32_t address;
    jlong expected;
};

class AddressToLong32 : public testing::TestWithParam<Outgoing32> {};

TEST_P(AddressToLong32, SignExtendsFromBit31) {
    EXPECT_EQ(longFromAddress<std::uint32_t>(GetParam().address), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Convert, AddressToLong32,
                         testing::Values(Outgoing32{0u, 0}, Outgoing32{16u, 16},
                                         Outgoing32{0x7FFFFFFFu, 0x7FFFFFFFLL},
                                         Outgoing32{0x80000000u, -0x80000000LL},
                                         Outgoing32{0x80000010u, -(0x80000000LL - 16)},  // 2^31 + 16
                                         Outgoing32{0xFFFFFFFFu, -1}));

struct Incoming32 {
    jlong value;
    std::uint32_t expected;
};

class LongToAddress32 : public testing::TestWithParam<Incoming32> {};

TEST_P(LongToAddress32, TakesTheLow32Bits) {
    EXPECT_EQ(addressFromLong<std::uint32_t>(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Convert, LongToAddress32,
    testing::Values(Incoming32{16, 16u}, Incoming32{0x0000000100000010LL, 16u},  // high bits 1, low bits 16
                    Incoming32{static_cast<jlong>(0xFFFFFFFF00000010ULL), 16u},
                    Incoming32{-(0x80000000LL - 16), 0x80000010u},
                    Incoming32{0x0000000080000010LL, 0x80000010u},  // no sign extension given
                    Incoming32{-1, 0xFFFFFFFFu}));

TEST(Convert, AddressesSurviveTheRoundTripThroughJava) {
    for (std::uint32_t a : {0u, 1u, 0x7FFFFFF0u, 0x80000000u, 0x80000010u, 0xDEADBEEFu, 0xFFFFFFFFu})
        EXPECT_EQ(addressFromLong<std::uint32_t>(longFromAddress(a)), a) << std::hex << a;
    for (std::uint64_t a :
         {0ull, 0x80000010ull, 0x00007FFF12345678ull, 0x8000000000000010ull, 0xFFFFFFFFFFFFFFF0ull})
        EXPECT_EQ(addressFromLong<std::uint64_t>(longFromAddress(a)), a) << std::hex << a;
}

TEST(Convert, SixtyFourBitAddressesAreTheLongItself) {
    EXPECT_EQ(longFromAddress<std::uint64_t>(0x80000010ull), 0x80000010LL);
    EXPECT_EQ(longFromAddress<std::uint64_t>(0xFFFFFFFFFFFFFFF0ull), -16);
    EXPECT_EQ(addressFromLong<std::uint64_t>(0x0000000100000010LL), 0x0000000100000010ull);
    int object = 0;
    EXPECT_EQ(tavik::fromJavaLong<int>(tavik::toJavaLong(&object)), &object);
    EXPECT_EQ(tavik::toJavaLong(nullptr), 0);
    EXPECT_EQ(tavik::fromJavaLong(0), nullptr);
}

TEST(Convert, AnyNonZeroGLBooleanIsTrue) {
    EXPECT_EQ(tavik::toJavaBoolean(0), JNI_FALSE);
    EXPECT_EQ(tavik::toJavaBoolean(1), JNI_TRUE);
    EXPECT_EQ(tavik::toJavaBoolean(2), JNI_TRUE);
    EXPECT_EQ(tavik::toJavaBoolean(0x80), JNI_TRUE);
    EXPECT_EQ(tavik::toJavaBoolean(0xFF), JNI_TRUE);
}

// Sync objects are opaque pointers: the same rule as any address, through the handle form.
struct SyncHandle;

TEST(Convert, SyncHandlesSignExtendOutAndTakeTheLowBitsIn) {
    auto* sync = reinterpret_cast<SyncHandle*>(std::uintptr_t{0x1230});
    EXPECT_EQ(tavik::handleFromJavaLong<SyncHandle*>(tavik::toJavaLong(sync)), sync);
    EXPECT_EQ(tavik::handleFromJavaLong<SyncHandle*>(0), nullptr);
    if (sizeof(void*) == 8) {
        // A long from a 32-bit process (sign-extended) would be another address here; the
        // whole long is the address.
        EXPECT_EQ(
            reinterpret_cast<std::uintptr_t>(tavik::handleFromJavaLong<SyncHandle*>(-(0x80000000LL - 4096))),
            static_cast<std::uintptr_t>(-(0x80000000LL - 4096)));
    }
}

struct Widening {
    jint value;
    std::uint64_t unsigned64;
    std::intptr_t pointerSized;
};

class IntWidening : public testing::TestWithParam<Widening> {};

// A GLuint64 timeout is the int sign-extended, so -1 is GL_TIMEOUT_IGNORED (all ones) and
// -2 is 2^64 - 2; a GLintptr or GLsizeiptr is the int's value.
TEST_P(IntWidening, SignExtends) {
    EXPECT_EQ(tavik::unsigned64FromInt(GetParam().value), GetParam().unsigned64);
    EXPECT_EQ(tavik::pointerSizedFromInt(GetParam().value), GetParam().pointerSized);
}

INSTANTIATE_TEST_SUITE_P(
    Convert, IntWidening,
    testing::Values(Widening{0, 0u, 0}, Widening{1000000, 1000000u, 1000000},
                    Widening{0x7FFFFFFF, 0x7FFFFFFFu, 0x7FFFFFFF}, Widening{-1, 0xFFFFFFFFFFFFFFFFull, -1},
                    Widening{-2, 0xFFFFFFFFFFFFFFFEull, -2},
                    Widening{-0x7FFFFFFF - 1, 0xFFFFFFFF80000000ull, -0x7FFFFFFFLL - 1}));

}  // namespace
