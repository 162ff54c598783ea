/*
 * Pins down how results that are either a success or a failure text are built, copied, compared
 * and converted between types. Two things are checked apart: what a result holds (HasError,
 * GetValue, error) and which result it is (IsSameResult). Small helpers play the part of
 * operations that succeed or fail. The last test chains the conversions as a caller would, with
 * Demote dropping the value type and Promote taking on another, so that a failure text crosses two
 * typed results unchanged.
 */
#include "foundation/core/Error.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace com::korvunworks::foundation {
namespace {

struct SaveHeaderForTest {
    int version = 0;
};

Error<> WriteThatSucceeds()
{
    return Error<>::none();
}
Error<> WriteThatFails()
{
    return Error<>("Disk full");
}
Error<int> ParseCount(bool ok)
{
    if (!ok) return Error<int>("Nonexistent option");
    return 42; // a bare value converts
}

TEST(Error, SuccessIsTheSharedNoneByIdentity)
{
    Error<> result = WriteThatSucceeds();
    EXPECT_FALSE(result.HasError());
    // IsSameResult compares identity, not content, so a success can be recognised as the one
    // shared object that none() hands out.
    EXPECT_TRUE(result.IsSameResult(Error<>::none()));
    EXPECT_TRUE(Error<>::none().IsSameResult(Error<>::none()));

    // A freshly built error-free result is not the shared success, and two fresh ones are two results.
    Error<> fresh;
    EXPECT_FALSE(fresh.HasError());
    EXPECT_FALSE(fresh.IsSameResult(Error<>::none()));
    EXPECT_FALSE(fresh.IsSameResult(Error<>()));
    // A plain copy shares the identity of its source, in contrast to a result built from a base
    // class reference further down.
    Error<> copy = fresh;
    EXPECT_TRUE(copy.IsSameResult(fresh));
}

TEST(Error, AnyTextIsAFailureTheEmptyOneIncluded)
{
    Error<> empty { std::string() };
    EXPECT_TRUE(empty.HasError());
    ASSERT_TRUE(empty.GetLocalisedError().has_value());
    EXPECT_EQ(*empty.GetLocalisedError(), "");

    Error<> english("Could not open the file");
    EXPECT_EQ(english.GetLocalisedError(), "Could not open the file");
    // A missing text, given as an empty optional or a null pointer, means success: the presence of
    // a text decides, not its length.
    EXPECT_FALSE(Error<>(std::optional<std::string>()).HasError());
    EXPECT_FALSE(Error<>(static_cast<const char*>(nullptr)).HasError());
}

TEST(Error, CaughtFailuresKeepTheirMessage)
{
    std::runtime_error failure("no such file");
    EXPECT_EQ(Error<>(failure).error(), "no such file");
    EXPECT_EQ(Error<int>(failure).error(), "no such file");

    std::exception silent; // what() is the library's own text; still a failure
    EXPECT_TRUE(Error<>(silent).HasError());
    AbstractError wrapped { std::runtime_error("") };
    EXPECT_TRUE(wrapped.HasError());
    EXPECT_EQ(*wrapped.error(), "");
}

TEST(Error, CopyingAnotherResultMakesANewResultWithItsText)
{
    Error<> original = WriteThatFails();
    // The cast to the base class matters. Without it the ordinary copy constructor would be
    // chosen, and that one keeps the identity.
    Error<> copied { static_cast<const AbstractError&>(original) };
    EXPECT_EQ(copied.error(), "Disk full");
    EXPECT_FALSE(copied.IsSameResult(original));
}

TEST(Error, NetworkErrorCarriesTheStatusCodeAndHasItsOwnNone)
{
    NetworkError plain;
    EXPECT_FALSE(plain.HasError());
    EXPECT_EQ(plain.httpCode, 0);

    NetworkError refused("Unauthorized", 401);
    EXPECT_TRUE(refused.HasError());
    EXPECT_EQ(refused.httpCode, 401);

    EXPECT_FALSE(NetworkError::none().HasError());
    EXPECT_EQ(NetworkError::none().httpCode, 0);
    // NetworkError has a shared success of its own, so comparing it by identity with
    // Error<>::none() fails although both are successes.
    EXPECT_FALSE(NetworkError::none().IsSameResult(Error<>::none()));
    EXPECT_TRUE(NetworkError::none().IsSameResult(NetworkError::none()));
}

TEST(Error, TypedResultHoldsAValueOrAText)
{
    Error<int> good = ParseCount(true);
    EXPECT_TRUE(good.HasValue());
    EXPECT_EQ(good.GetValue(), 42);
    int out = -1;
    EXPECT_TRUE(good.TryGet(out));
    EXPECT_EQ(out, 42);

    Error<int> bad = ParseCount(false);
    EXPECT_FALSE(bad.HasValue());
    EXPECT_EQ(bad.GetValue(), 0);
    // Resetting to -1 shows that a failed TryGet still writes: out ends as the type's default, 0,
    // and does not keep its earlier content.
    out = -1;
    EXPECT_FALSE(bad.TryGet(out));
    EXPECT_EQ(out, 0);

    Error<std::shared_ptr<SaveHeaderForTest>> missing = Error<std::shared_ptr<SaveHeaderForTest>>::Failure("gone");
    EXPECT_EQ(missing.GetValue(), nullptr);

    // A bool result built from a text is a failure, never a success that reads true.
    Error<bool> flag("not a flag");
    EXPECT_TRUE(flag.HasError());
    EXPECT_FALSE(flag.GetValue());

    // For a string result a bare string is the value, so a failure text has to go through
    // Failure().
    Error<std::string> text = std::string("hello");
    EXPECT_EQ(text.GetValue(), "hello");
    EXPECT_TRUE(Error<std::string>::Failure("hello").HasError());
}

TEST(Error, PromoteOfASuccessIsTheSharedPromotionFailurePerType)
{
    // A plain success has no value to put into an Error<int>, so Promote answers with a failure:
    // the single promotionError() kept for that value type.
    Error<int> first = Error<int>::Promote(Error<>::none());
    Error<int> second = Error<int>::Promote(Error<>::none());
    EXPECT_FALSE(first.HasValue());
    EXPECT_EQ(first.error(), "error promoting");
    EXPECT_TRUE(first.IsSameResult(second));
    EXPECT_TRUE(first.IsSameResult(Error<int>::promotionError()));

    Error<SaveHeaderForTest> other = Error<SaveHeaderForTest>::Promote(Error<>::none());
    EXPECT_EQ(other.error(), "error promoting");
    EXPECT_FALSE(other.IsSameResult(first));
}

TEST(Error, PromoteOfAFailureIsANewResultWithItsText)
{
    Error<> failure("Nonexistent option");
    Error<int> first = Error<int>::Promote(failure);
    Error<int> second = Error<int>::Promote(failure);
    EXPECT_EQ(first.error(), "Nonexistent option");
    EXPECT_FALSE(first.IsSameResult(second));
    EXPECT_FALSE(first.IsSameResult(Error<int>::promotionError()));
}

TEST(Error, CopyingConstructorFromNoneIsASuccessWithTheDefault)
{
    // Construction accepts the same success that Promote turns into a failure, and fills the value
    // with the default, 0.
    Error<int> copied { Error<>::none() };
    EXPECT_TRUE(copied.HasValue());
    EXPECT_EQ(copied.GetValue(), 0);
}

TEST(Error, DemoteKeepsTheSharedSuccess)
{
    // Demote drops the 42 and hands back the shared success, so identity tests against none()
    // still hold afterwards. A failure becomes a new result on each call.
    Error<> demoted = ParseCount(true).Demote();
    EXPECT_TRUE(demoted.IsSameResult(Error<>::none()));

    Error<int> bad = ParseCount(false);
    Error<> failure = bad.Demote();
    EXPECT_EQ(failure.error(), "Nonexistent option");
    EXPECT_FALSE(failure.IsSameResult(Error<>::none()));
    EXPECT_FALSE(failure.IsSameResult(bad.Demote()));
}

TEST(Error, HandingOnAFailureThroughTwoTypes)
{
    auto load_header = [](bool ok) -> Error<SaveHeaderForTest> {
        if (!ok) return Error<SaveHeaderForTest>::Failure("Chapter table damaged");
        return SaveHeaderForTest { 47 };
    };
    auto load_world = [&](bool ok) -> Error<int> {
        Error<SaveHeaderForTest> header = load_header(ok);
        // The check has to come before Promote, which would turn a success into "error promoting".
        // Demote is the step between the two value types, and the text passes through both calls.
        if (header.HasError()) return Error<int>::Promote(header.Demote());
        return header.GetValue().version;
    };
    EXPECT_EQ(load_world(true).GetValue(), 47);
    EXPECT_EQ(load_world(false).error(), "Chapter table damaged");
}

} // namespace
} // namespace com::korvunworks::foundation
