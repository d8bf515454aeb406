#pragma once
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "lib/varvalue.h"

class QIODevice;

namespace vix::res {
struct EmbeddedText;
}

// Small helpers: bit counts of byte buffers, comma texts, integers from text, resources.
namespace vix::lib {

// Number of 1 bits in `byteCount` bytes at `data`.
int CountSetBits(const void* data, std::size_t byteCount);

// Splits a comma text: items are separated by commas or blanks (characters up to U+0020)
// outside double quotes; a double-quoted item may hold commas and blanks, "" standing for one
// quote. "a, b" -> {a, b}; "a,,b" -> {a, "", b}; "a," -> {a, ""}; "" -> {}.
QStringList SplitCommaText(const QString& text);

// Index of the first lone UTF-16 surrogate of `text` (one that UTF-8 has no form for); -1 when
// every surrogate is part of a pair.
qsizetype LoneSurrogateAt(QStringView text);
// `text` with each lone UTF-16 surrogate replaced by U+FFFD, for showing a text that could
// not be stored.
QString LoneSurrogatesReplaced(QString text);

// A decimal (optionally signed, blanks around allowed) or hexadecimal ("$1F", "0x1F") 32-bit
// integer. Throws EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(const QString& text);

// The comma text of integers as an array of varInteger numbered from 0; Null when the text has
// no items. An item that is no integer throws StrToInt's EConvertError.
VarValue CommaTextToVarArray(const QString& text);

// Writes the embedded text `name` of `table` to `stream` at its position. Throws vix::Exception
// "Resource <name> not found" when the table has no such entry, and when writing fails.
void ResourceToStream(const res::EmbeddedText* table, const char* name, QIODevice& stream);

}  // namespace vix::lib
