#pragma once
#include <QByteArray>
#include <QString>

// Code page 1252 (Western European) and the byte-order marks of Unicode texts, the same on
// every platform (no use of the machine's locale).
namespace vix::lib {

// The byte of `c` in code page 1252; -1 when the code page has no form for it.
int Cp1252Byte(char16_t c);

// The text of code page 1252 bytes. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, as Windows
// reads them.
QString FromCp1252(const QByteArray& bytes);

// The text of `bytes` by their byte-order mark: UTF-8 (EF BB BF), UTF-16 little-endian
// (FF FE) or big-endian (FE FF), the mark itself dropped; without a mark, code page 1252.
// An odd last byte of UTF-16 is dropped; malformed UTF-8 gives replacement characters.
QString DecodeByByteOrderMark(const QByteArray& bytes);

}  // namespace vix::lib
