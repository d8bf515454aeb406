#pragma once
#include <QByteArray>
#include <QString>
#include <QStringEncoder>

// The output of a script run: every Print, PrintLn and template text piece in order, as UTF-8
// without a byte-order mark, in one growable buffer.
namespace vix::script {

class OutputBuffer {
 public:
  static constexpr qsizetype kDefaultLimit = qsizetype(512) * 1024 * 1024;

  // `limit`: the most bytes the buffer takes.
  explicit OutputBuffer(qsizetype limit = kDefaultLimit) : limit_(limit) {}
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Appends the text as UTF-8 (a lone surrogate is replaced). False, and nothing appended,
  // when the text would take the buffer past its limit.
  bool append(QStringView text);
  // Appends bytes that are UTF-8 already; false as append.
  bool appendUtf8(QByteArrayView bytes);

  const QByteArray& bytes() const { return bytes_; }
  QString text() const { return QString::fromUtf8(bytes_); }
  qsizetype limit() const { return limit_; }

 private:
  qsizetype limit_;
  QByteArray bytes_;
  QStringEncoder encoder_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

}  // namespace vix::script
