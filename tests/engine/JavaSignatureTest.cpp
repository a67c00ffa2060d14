/*
 * Checks how JNI descriptors are sorted into the engine's own type kinds. A table drives
 * JavaSignature::parse through whole and broken method descriptors, and a second test gives
 * parseType single field descriptors. Both follow the same coarse mapping: String has a kind of
 * its own, while other classes and arrays become Object.
 */
#include <gtest/gtest.h>

#include "engine/platform/jni/JavaSignature.h"

namespace {

using engine::java::JavaSignature;
using engine::java::JavaType;
using Types = std::vector<JavaType>;

TEST(JavaSignature, MethodSignaturesAreTakenApart) {
    struct Case {
        const char* text;
        // Speaks of the syntax alone: "(B)S" is valid although both of its types come out as
        // Unsupported.
        bool valid;
        Types parameters;
        JavaType result;
    };
    const std::vector<Case> cases{
        {"()V", true, {}, JavaType::Void},
        {"(Landroid/app/Activity;)Z", true, {JavaType::Object}, JavaType::Boolean},
        {"()Ljava/lang/String;", true, {}, JavaType::String},
        {"(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;", true,
         {JavaType::String, JavaType::Object}, JavaType::Object},
        {"(IJFD[I[[Ljava/lang/String;)J", true,
         {JavaType::Int, JavaType::Long, JavaType::Float, JavaType::Double, JavaType::Object, JavaType::Object},
         JavaType::Long},
        {"(B)S", true, {JavaType::Unsupported}, JavaType::Unsupported},
        // Not signatures: no parentheses, an open class name, a void parameter, trailing text,
        // an empty class name, no result.
        {"V", false, {}, JavaType::Unsupported},
        {"(Ljava/lang/String)V", false, {}, JavaType::Unsupported},
        {"(V)V", false, {}, JavaType::Unsupported},
        {"()VV", false, {}, JavaType::Unsupported},
        {"(L;)V", false, {}, JavaType::Unsupported},
        {"(I)", false, {}, JavaType::Unsupported},
        {"(I", false, {}, JavaType::Unsupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JavaSignature s = JavaSignature::parse(c.text);
        EXPECT_EQ(s.valid, c.valid);
        // A rejected text has its parameters and result left unchecked, so those columns mean
        // nothing in the invalid rows.
        if (!c.valid) continue;
        EXPECT_EQ(s.parameters, c.parameters);
        EXPECT_EQ(s.result, c.result);
    }
}

TEST(JavaSignature, FieldTypesAreOneWholeType) {
    EXPECT_EQ(JavaSignature::parseType("I"), JavaType::Int);
    EXPECT_EQ(JavaSignature::parseType("Ljava/lang/String;"), JavaType::String);
    // An array is Object whatever its elements are, even where the element type alone would be
    // Unsupported.
    EXPECT_EQ(JavaSignature::parseType("[B"), JavaType::Object);
    EXPECT_EQ(JavaSignature::parseType("II"), JavaType::Unsupported);
    // Void counts only as a method's result, never as the type of a field.
    EXPECT_EQ(JavaSignature::parseType("V"), JavaType::Unsupported);
    EXPECT_EQ(JavaSignature::parseType(""), JavaType::Unsupported);
}

}  // namespace
