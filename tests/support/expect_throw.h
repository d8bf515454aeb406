#pragma once
// The one way the tests check an exception: its type and its message together.
//
//   EXPECT_THROW_MSG(bo->Save(), EBOError, "Vigased andmed:\r\n - ...\r\n");  // the whole message
//   EXPECT_THROW_MSG(fb::Attachment::attach(p), fb::Error,                     // parts of it
//                    vix::test::Contains(QStringLiteral("password"), Qt::CaseInsensitive),
//                    vix::test::Lacks(secret));
//
// The statement must raise Type (or a class derived from it); otherwise the check fails as
// EXPECT_THROW does. The message must then be the expected text (QString, or UTF-8 in a
// `const char*` or std::string) or meet every part check given (Contains, Lacks, StartsWith, EndsWith).
// A test that checks more of the exception than its message (an SQL code, arguments) takes
// it with Caught<Type>() and checks the message with MessageMatches.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "lib/exception.h"

namespace vix::test {

// A check of a part of a message.
struct MessagePart {
  enum Kind { kContains, kLacks, kStartsWith, kEndsWith };
  Kind kind;
  QString text;
  Qt::CaseSensitivity cs = Qt::CaseSensitive;
};

inline MessagePart Contains(QString text, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
  return {MessagePart::kContains, std::move(text), cs};
}
inline MessagePart Lacks(QString text) { return {MessagePart::kLacks, std::move(text)}; }
inline MessagePart StartsWith(QString text) { return {MessagePart::kStartsWith, std::move(text)}; }
inline MessagePart EndsWith(QString text) { return {MessagePart::kEndsWith, std::move(text)}; }

// Success when `message` is exactly `expected`.
inline testing::AssertionResult MessageMatches(const QString& message, const QString& expected) {
  if (message == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the message is\n  \"" << message.toStdString() << "\"\nexpected\n  \""
                                     << expected.toStdString() << '"';
}
inline testing::AssertionResult MessageMatches(const QString& message, const char* expected) {
  return MessageMatches(message, QString::fromUtf8(expected));
}
inline testing::AssertionResult MessageMatches(const QString& message, const std::string& expected) {
  return MessageMatches(message, QString::fromStdString(expected));
}

// Success when `message` meets the part check.
inline testing::AssertionResult MessageMatches(const QString& message, const MessagePart& part) {
  bool ok = false;
  const char* wanted = "";
  switch (part.kind) {
    case MessagePart::kContains:
      ok = message.contains(part.text, part.cs), wanted = "contain";
      break;
    case MessagePart::kLacks:
      ok = !message.contains(part.text), wanted = "lack";
      break;
    case MessagePart::kStartsWith:
      ok = message.startsWith(part.text), wanted = "start with";
      break;
    case MessagePart::kEndsWith:
      ok = message.endsWith(part.text), wanted = "end with";
      break;
  }
  if (ok) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the message\n  \"" << message.toStdString() << "\"\ndoes not " << wanted
                                     << "\n  \"" << part.text.toStdString() << '"';
}

// Success when `message` meets every check; the first failing one is reported.
template <class First, class Second, class... More>
testing::AssertionResult MessageMatches(const QString& message, const First& first, const Second& second,
                                        const More&... more) {
  testing::AssertionResult result = MessageMatches(message, first);
  if (!result) return result;
  return MessageMatches(message, second, more...);
}

// The exception of type E that f() raises (sliced to E), for checks beyond its message;
// nothing when f() raises none. Another exception type passes through and fails the test.
template <class E, class F>
std::optional<E> Caught(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (const E& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace vix::test

// EXPECT_THROW that also checks the exception's message: the exact text, or the part
// checks given.
#define EXPECT_THROW_MSG(statement, Type, ...)                                 \
  EXPECT_THROW(                                                                \
      {                                                                        \
        try {                                                                  \
          statement;                                                           \
        } catch (const Type& e_) {                                             \
          EXPECT_TRUE(::vix::test::MessageMatches(e_.message(), __VA_ARGS__)); \
          throw;                                                               \
        }                                                                      \
      },                                                                       \
      Type)

// Readable QString and QByteArray values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << "hex " << b.toHex().toStdString(); }
