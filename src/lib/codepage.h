#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

// Code pages of text files written and read by the program (1252 Western European, 1257
// Baltic, 28603 ISO 8859-13 Estonian, 65001 UTF-8) and the byte-order marks of Unicode
// texts, by the program's own tables: the same on every platform (no use of the machine's
// locale).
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

// The length of the byte-order mark `bytes` begin with: 3 for UTF-8, 2 for UTF-16 of either
// order, 0 without one.
int ByteOrderMarkLength(const QByteArray& bytes);

// True when `bytes` are well-formed UTF-8 (shortest forms, no surrogates, nothing above
// U+10FFFF); an empty array is.
bool IsValidUtf8(QByteArrayView bytes);

// True when a text file whose writer did not say its code page reads as UTF-8: it begins
// with the UTF-8 byte-order mark, or with none and its bytes are valid UTF-8.
bool ReadsAsUtf8(const QByteArray& bytes);

// The text of a text file whose writer did not say its code page: by its byte-order mark
// (DecodeByByteOrderMark), else as UTF-8 when the bytes are valid UTF-8 (ReadsAsUtf8), else
// as code page 1252.
QString DecodeTextFile(const QByteArray& bytes);

// The code pages DecodeCodePage and EncodeCodePage know.
inline constexpr int kCpWestern = 1252;
inline constexpr int kCpBaltic = 1257;
inline constexpr int kCpIso885913 = 28603;
inline constexpr int kCpUtf8 = 65001;

// True for 1252, 1257, 28603 and 65001.
bool IsKnownCodePage(int codePage);

// The text of `bytes` in `codePage` (no byte-order mark is looked at or dropped). A byte a
// single-byte code page leaves undefined becomes the control character of the same number,
// as Windows reads it; malformed UTF-8 gives replacement characters. Throws
// vix::Exception "Tundmatu koodileht " + number for a code page IsKnownCodePage refuses.
QString DecodeCodePage(const QByteArray& bytes, int codePage);

// The bytes of `text` in `codePage`, without a byte-order mark; a character the code page
// has no byte for is written as "?" (`lossless`, when given, then says false). Throws as
// DecodeCodePage.
QByteArray EncodeCodePage(const QString& text, int codePage, bool* lossless = nullptr);

// The text of the bytes `device` has left from its position, decoded as DecodeTextFile
// decodes them, or, when `codePage` is not 0 and they begin with no byte-order mark, as
// DecodeCodePage decodes them in that code page. Read `chunkBytes` at a time, so that the
// text is the only copy held of the whole. The device must be able to seek: bytes that turn
// out not to be UTF-8 are read again as code page 1252. Throws as DecodeCodePage.
QString ReadTextDevice(QIODevice& device, int codePage, qint64 chunkBytes = qint64{64} * 1024);

}  // namespace vix::lib
