/*
 * Reads archives through libarchive and turns its failures into vix::Exception with Estonian
 * texts. NewReader makes the handle that ForEachMember steps from header to header, and its
 * callback can use ReadData on the member just reached. That handle is the shared state: it holds
 * both the reading position and the error text the messages quote. CutReason works from raw bytes
 * alone, and its answer serves as `known` where libarchive gives no reason.
 */
#include "lib/archiveread.h"

#include <archive.h>
#include <archive_entry.h>

#include "lib/exception.h"

namespace vix::lib::archive_read {

void Closer::operator()(archive* a) const { archive_read_free(a); }

namespace {

// A null handle is allowed, since NewReader fails before it has one; an empty libarchive message
// counts as none.
QString Reason(archive* a, const QString& known) {
  const char* msg = a ? archive_error_string(a) : nullptr;
  if (msg && *msg) return QString::fromUtf8(msg);
  return known.isEmpty() ? QStringLiteral("arhiiv on katkendlik või vigane") : known;
}

}  // namespace

void Fail(const QString& name, archive* a, const QString& known) {
  // Both values go into one arg call, so a "%2" inside an archive's name is not taken for a
  // placeholder.
  throw vix::Exception(QStringLiteral("Arhiivi \"%1\" ei saa lugeda: %2").arg(name, Reason(a, known)));
}

void FailInMember(const QString& name, archive* a, const QString& member, const QString& known) {
  throw vix::Exception(
      QStringLiteral("Arhiivi \"%1\" faili \"%2\" ei saa lugeda: %3").arg(name, member, Reason(a, known)));
}

void FailAfterMember(const QString& name, archive* a, const QString& member, const QString& known) {
  throw vix::Exception(
      QStringLiteral("Arhiivi \"%1\" ei saa lugeda pärast faili \"%2\": %3").arg(name, member, Reason(a, known)));
}

QString CutReason(const QByteArray& head, qint64 size) {
  // The 7z start header: signature (6 bytes), version (2), CRC (4), then the offset of the
  // member list after these 32 bytes (8, little-endian) and its size (8).
  static const QByteArray signature("7z\xBC\xAF\x27\x1C", 6);
  if (head.size() < 32 || !head.startsWith(signature)) return {};
  const auto le64 = [&](int at) {
    quint64 v = 0;
    // Goes from the highest byte down: bytes 10 01 followed by six zeros give 0x0110 = 272.
    for (int b = 7; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(head[at + b]);
    return v;
  };
  const quint64 offset = le64(12), length = le64(20);
  // With both values at most 2^62 the sum below cannot wrap round.
  if (offset > (quint64{1} << 62) || length > (quint64{1} << 62)) return {};
  // Offset 1000 and length 200 make 1232 bytes; a file of 1000 bytes is then reported as cut
  // short.
  const quint64 whole = 32 + offset + length;
  if (whole <= static_cast<quint64>(size)) return {};
  return QStringLiteral("arhiiv on poolik (%1 baidist on alles %2)").arg(whole).arg(size);
}

QString TooLargeText(const QString& name, const QString& member, qint64 maxSize) {
  return QStringLiteral("Arhiivi \"%1\" fail \"%2\" on suurem kui %3 baiti").arg(name, member).arg(maxSize);
}

QString TooManyText(const QString& name, int maxMembers) {
  return QStringLiteral("Arhiivis \"%1\" on rohkem kui %2 faili").arg(name).arg(maxMembers);
}

ArchivePtr NewReader(const QString& name, Format format) {
  ArchivePtr a(archive_read_new());
  if (!a) Fail(name, nullptr);
  switch (format) {
    case Format::Zip:
      archive_read_support_format_zip(a.get());
      break;
    case Format::SevenZip:
      archive_read_support_format_7zip(a.get());
      break;
    case Format::Tar:
      archive_read_support_format_tar(a.get());
      break;
    case Format::Any:
      archive_read_support_format_all(a.get());
      break;
  }
  archive_read_support_filter_all(a.get());
  return a;
}

QString EntryPath(archive_entry* e) {
  if (const char* u = archive_entry_pathname_utf8(e)) return QString::fromUtf8(u);
  const char* p = archive_entry_pathname(e);
  // A member without a path gives an empty string, which ForEachMember cannot tell from having met
  // no member yet.
  return p ? QString::fromLocal8Bit(p) : QString();
}

QByteArray ReadData(const QString& name, archive* a, archive_entry* e, const QString& path, qint64 maxSize) {
  // `e` may be null or its size unset; then only the running check in the loop limits the data.
  if (e && archive_entry_size_is_set(e) && archive_entry_size(e) > maxSize)
    throw vix::Exception(TooLargeText(name, path, maxSize));
  QByteArray data;
  char buf[64 * 1024];
  for (;;) {
    const la_ssize_t n = archive_read_data(a, buf, sizeof buf);
    // Warnings are negative too, so here they end the read, while ForEachMember accepts them on
    // headers.
    if (n < 0) FailInMember(name, a, path);
    if (n == 0) break;
    // Compares with the room left: with maxSize 100000 and 65536 bytes held, a piece over 34464
    // throws. Exactly maxSize bytes pass.
    if (static_cast<qint64>(n) > maxSize - data.size()) throw vix::Exception(TooLargeText(name, path, maxSize));
    data.append(buf, static_cast<qsizetype>(n));
  }
  return data;
}

void ForEachMember(const QString& name, archive* a, const std::function<bool(archive_entry*, const QString&)>& visit,
                   const QString& known) {
  archive_entry* e = nullptr;
  QString last;
  for (;;) {
    const int r = archive_read_next_header(a, &e);
    if (r == ARCHIVE_EOF) return;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
      if (last.isEmpty()) Fail(name, a, known);
      FailAfterMember(name, a, last, known);
    }
    // Set before the type check, so a later error can also name a directory or link that `visit`
    // never saw.
    last = EntryPath(e);
    if (archive_entry_filetype(e) != AE_IFREG) continue;
    if (!visit(e, last)) return;
  }
}

}  // namespace vix::lib::archive_read
