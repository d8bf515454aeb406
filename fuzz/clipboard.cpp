#include <QHash>
#include <QtEndian>

#include "fuzzcheck.h"
#include "lib/exception.h"
#include "sectionfixture.h"
#include "views/base/clipboardstream.h"

// The clipboard framing (ReadClipboardStream): the input is the block of a private clipboard
// format. A block is refused exactly when its size word is below 4 or beyond the block;
// otherwise the reader gets exactly the bytes from 4 up to the size word, positioned at 4.
// The framed stream then goes to the sectioned-stream importer of the framework's test
// classes, as a paste does: read or refused with the reader's error; what is read, framed
// again, reads back with its items.
namespace {

class MemClipboard : public qor::IClipboard {
 public:
  bool HasFormat(const QString& mime) override { return data_.contains(mime); }
  QByteArray Data(const QString& mime) override { return data_.value(mime); }
  void SetData(const QString& mime, const QByteArray& data) override { data_.insert(mime, data); }
  void SetText(const QString&) override {}

 private:
  QHash<QString, QByteArray> data_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vix::fuzz;
  const QString format = qor::kClipboardMonthFormat;
  const QByteArray block = Bytes(data, size);
  MemClipboard clipboard;
  clipboard.SetData(format, block);

  const quint32 word = block.size() >= 4 ? qFromLittleEndian<quint32>(block.constData()) : 0;
  const bool framed = word >= 4 && word <= static_cast<quint32>(block.size());
  bool read = false;
  try {
    qor::ReadClipboardStream(clipboard, format, [&](QIODevice& stream) {
      FUZZ_CHECK(stream.pos() == 4);
      FUZZ_CHECK(stream.readAll() == block.mid(4, static_cast<qsizetype>(word) - 4));
      read = true;
    });
  } catch (const vix::Exception&) {
  }
  FUZZ_CHECK(read == framed);

  OpfWorld& w = OpfWorld::Get();
  ItemRoot root(w.dm);
  try {
    qor::ReadClipboardStream(root, clipboard, format);
  } catch (const vix::Exception&) {
    return 0;
  }
  FUZZ_CHECK(framed);
  auto items = std::dynamic_pointer_cast<ItemReader>(root.MainImporter());
  if (!items || items->Objects().empty()) return 0;
  // Framed again (as new objects, all with ID 0) the items read back as one record.
  auto section = std::make_shared<ItemSection>();
  for (const auto& item : items->Objects()) section->AddBO(item);
  MemClipboard again;
  qor::WriteClipboardStream(*section, again, format);
  ItemRoot second(w.dm);
  qor::ReadClipboardStream(second, again, format);
  auto back = std::dynamic_pointer_cast<ItemReader>(second.MainImporter());
  FUZZ_CHECK(back && back->Objects().size() == 1);
  return 0;
}
