#pragma once
// Shorthands of the test programs and benchmarks: calendar dates, bytes written in hex,
// UTF-16 literals and texts for trace messages.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string>

#include "lib/intdate.h"

namespace vix::test {

// The day serial of a calendar date; raises EConvertError for a date that does not exist.
inline TIntDate Day(int y, int m, int d) { return lib::EncodeDate(y, m, d); }

// The bytes of hex digits; spaces between them are skipped ("09 00 01").
inline QByteArray hex(const char* digits) { return QByteArray::fromHex(digits); }

// A UTF-16 literal (u"...") as a QString.
inline QString s(const char16_t* text) { return QString::fromUtf16(text); }

// A text in UTF-8, for trace and failure messages.
inline std::string str(QStringView text) { return text.toString().toStdString(); }

}  // namespace vix::test
