#pragma once
#include <QString>
#include <cstdint>

class QIODevice;

// Little-endian fields of the framework's byte streams (object records, filter node
// streams). Readers raise EBOError "Stream read error" when the stream ends early.
namespace vix::opf {

void writeWord(QIODevice& s, std::uint16_t v);
void writeInt32(QIODevice& s, std::int32_t v);
// Int32 number of UTF-16 code units, then the units (UTF-16LE, no terminator).
void writeUString(QIODevice& s, const QString& v);
std::uint16_t readWord(QIODevice& s);
std::int32_t readInt32(QIODevice& s);
QString readUString(QIODevice& s);

}  // namespace vix::opf
