// The settings stream, format 1: see docs/settings-store-format.md.
#include <QBuffer>
#include <QIODevice>
#include <QStringDecoder>

#include "lib/setup.h"

namespace vix::lib {

namespace {

// Stands at the head of every store, nested ones included, and is the one value readStore accepts.
constexpr std::int32_t StreamFormat = 1;
constexpr int MaxDepth = 64;
constexpr qint64 Chunk = 64 * 1024;

// Smallest encoded entry of each section, used to refuse counts the rest cannot hold.
constexpr qint64 MinSubStore = 4 + 24, MinBinary = 4 + 4, MinInteger = 4 + 4, MinString = 4 + 4, MinBoolean = 4 + 1;

}  // namespace

// Reads one store and its children recursively from the device's current position. On a
// random-access device the bytes left are known, so impossible counts and lengths are refused
// before anything is read for them; on a sequential one a false length shows when a read comes
// back empty. A failure throws and leaves the target store partly filled.
class SetupStreamReader {
 public:
  explicit SetupStreamReader(QIODevice& dev) : dev_(dev), known_(!dev.isSequential()) {
    if (known_) left_ = dev.size() - dev.pos();
  }

  void readStore(TSetupStore& into, int depth) {
    // The root has depth 0, so 64 levels below it are accepted and the 65th is refused. This also
    // bounds the recursion and with it the call stack.
    if (depth > MaxDepth)
      fail(
          QStringLiteral("Settings stream: stores nested deeper than %1 levels at byte %2").arg(MaxDepth).arg(offset_));
    const std::int32_t format = readInt32();
    if (format != StreamFormat) fail(QStringLiteral("Unknown stream format: %1").arg(format));

    // The sections have to be read in the order writeStore writes them, as nothing in the stream
    // marks where one begins. With 100 bytes left, 3 sub-stores pass the check (3 * 28 = 84) and 4
    // do not (112). The 28 is the name's length field plus an empty store: a format and five
    // counts.
    for (std::int32_t n = readCount(MinSubStore), i = 0; i < n; ++i) {
      const QString name = readText();
      // A name that comes twice finds the child made the first time, and the second store is read
      // into it.
      std::shared_ptr<TSetupStore>& child = into.subStores_[name];
      if (!child) child = std::make_shared<TSetupStore>();
      readStore(*child, depth + 1);
    }
    for (std::int32_t n = readCount(MinBinary), i = 0; i < n; ++i) {
      const QString name = readText();
      // A negative size gives an empty value here, whereas readText refuses a negative length.
      const std::int32_t size = readInt32();
      into.binaries_.insert(name, size <= 0 ? QByteArray() : take(size));
    }
    for (std::int32_t n = readCount(MinInteger), i = 0; i < n; ++i) {
      const QString name = readText();
      into.integers_.insert(name, readInt32());
    }
    for (std::int32_t n = readCount(MinString), i = 0; i < n; ++i) {
      const QString name = readText();
      into.strings_.insert(name, readText());
    }
    for (std::int32_t n = readCount(MinBoolean), i = 0; i < n; ++i) {
      const QString name = readText();
      into.booleans_.insert(name, take(1, false).at(0) != 0);
    }
  }

 private:
  [[noreturn]] void fail(const QString& message) const { throw ESetupStoreError(message); }

  // Exactly n bytes (n >= 0), read in chunks so that a false length cannot make us allocate more
  // than the stream holds.
  // A declared length (just read) that the rest cannot hold is impossible; a fixed-size field
  // that does not fit means the stream was cut short.
  QByteArray take(qint64 n, bool declared = true) {
    // A declared length was read just before, so offset_ lies past its 4 bytes: one at bytes 10 to
    // 13 is reported at byte 10.
    if (known_ && n > left_) {
      if (declared) fail(QStringLiteral("Settings stream: impossible length %1 at byte %2").arg(n).arg(offset_ - 4));
      fail(QStringLiteral("Settings stream cut short at byte %1").arg(offset_ + left_));
    }
    QByteArray out;
    // 150000 bytes take at least three reads: 65536, 65536 and 18928. An empty read counts as the
    // end of the stream, so a sequential device must have its data ready.
    while (out.size() < n) {
      const QByteArray part = dev_.read(std::min(Chunk, n - out.size()));
      if (part.isEmpty()) fail(QStringLiteral("Settings stream cut short at byte %1").arg(offset_ + out.size()));
      out += part;
    }
    offset_ += n;
    left_ -= n;
    return out;
  }

  std::int32_t readInt32() {
    const QByteArray b = take(4, false);
    return qFromLittleEndian<std::int32_t>(b.constData());
  }

  std::int32_t readCount(qint64 minEntry) {
    const std::int32_t n = readInt32();
    // The product is computed in 64 bits, so even the largest count cannot overflow it.
    if (n > 0 && known_ && n * minEntry > left_) {
      fail(QStringLiteral("Settings stream: impossible count %1 at byte %2").arg(n).arg(offset_ - 4));
    }
    return n;  // 0 or less: no entries
  }

  // A text beginning with U+FEFF keeps it (QString::fromUtf8 would drop it as a byte-order
  // mark); malformed bytes read as replacement characters.
  QString readText() {
    const std::int32_t len = readInt32();
    if (len < 0) fail(QStringLiteral("Settings stream: impossible length %1 at byte %2").arg(len).arg(offset_ - 4));
    return utf8_.decode(take(len));
  }

  QIODevice& dev_;
  // Stateless, so an incomplete sequence at the end of one text does not run into the next.
  QStringDecoder utf8_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
  bool known_;
  // Meaningful only while known_ is true; on a sequential device take still lowers it, below zero.
  qint64 left_ = 0;
  // Counted from where the reader started, not from the start of the device.
  qint64 offset_ = 0;
};

// The counterpart of SetupStreamReader: the same sections in the same order, integers
// little-endian on every host. An empty store takes 24 bytes.
class SetupStreamWriter {
 public:
  explicit SetupStreamWriter(QIODevice& dev) : dev_(dev) {}

  void writeStore(const TSetupStore& s) {
    writeInt32(StreamFormat);
    writeCount(s.subStores_.size());
    for (auto it = s.subStores_.cbegin(); it != s.subStores_.cend(); ++it) {
      writeText(it.key());
      writeStore(**it);
    }
    writeCount(s.binaries_.size());
    for (auto it = s.binaries_.cbegin(); it != s.binaries_.cend(); ++it) {
      writeText(it.key());
      writeBytes(*it);
    }
    writeCount(s.integers_.size());
    for (auto it = s.integers_.cbegin(); it != s.integers_.cend(); ++it) {
      writeText(it.key());
      writeInt32(*it);
    }
    writeCount(s.strings_.size());
    for (auto it = s.strings_.cbegin(); it != s.strings_.cend(); ++it) {
      writeText(it.key());
      writeText(*it);
    }
    writeCount(s.booleans_.size());
    for (auto it = s.booleans_.cbegin(); it != s.booleans_.cend(); ++it) {
      writeText(it.key());
      put(QByteArray(1, *it ? '\1' : '\0'));
    }
  }

 private:
  // A short write is a failure too; bytes already written stay in the device.
  void put(const QByteArray& b) {
    if (dev_.write(b) != b.size()) {
      throw ESetupStoreError(QStringLiteral("Cannot write settings stream: %1").arg(dev_.errorString()));
    }
  }
  void writeInt32(std::int32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    put(QByteArray(b, 4));
  }
  void writeCount(qsizetype n) { writeInt32(static_cast<std::int32_t>(n)); }
  void writeBytes(const QByteArray& b) {
    if (b.size() > INT32_MAX)
      throw ESetupStoreError(QStringLiteral("Cannot write settings stream: a value exceeds 2 GB"));
    writeInt32(static_cast<std::int32_t>(b.size()));
    put(b);
  }
  // UTF-8 has no form for a lone surrogate (the conversion would write "?"): refused, not changed.
  void writeText(const QString& s) {
    // Checked before the length goes out, so a refused text leaves no part of itself in the
    // stream.
    CheckSetupText(s, QStringLiteral("Cannot write settings stream: the text \"%1\"").arg(s));
    writeBytes(s.toUtf8());
  }

  QIODevice& dev_;
};

void TSetupStore::SaveToStream(QIODevice& stream) { SetupStreamWriter(stream).writeStore(*this); }

void TSetupStore::LoadFromStream(QIODevice& stream) {
  // Read into a temporary store first: when the reader throws, this store has not been touched.
  TSetupStore read;
  SetupStreamReader(stream).readStore(read, 0);
  mergeFrom(read);
}

QByteArray TSetupStore::SaveToBytes() {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  SaveToStream(buf);
  return bytes;
}

void TSetupStore::LoadFromBytes(const QByteArray& bytes) {
  // QBuffer needs a non-const array; the copy shares its bytes with the argument, as nothing
  // writes to it.
  QByteArray copy = bytes;
  QBuffer buf(&copy);
  buf.open(QIODevice::ReadOnly);
  LoadFromStream(buf);
}

}  // namespace vix::lib
