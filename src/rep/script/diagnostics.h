#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "rep/script/source.h"

// The compile errors of one compilation, in source order, at most kMaxMessages of them.
namespace vix::script {

inline constexpr int kMaxMessages = 100;

class Diagnostics {
 public:
  // `items`: the item names that positions refer to by number; it grows while includes are
  // read, so it is held by reference.
  explicit Diagnostics(const QStringList& items) : items_(items) {}

  // Records an error at `p`. Once kMaxMessages were recorded, further errors are dropped.
  void error(const Pos& p, const QString& text);
  int count() const { return static_cast<int>(errors_.size()); }
  bool full() const { return count() >= kMaxMessages; }

  // The errors ordered by their place in the token stream (stable for one place).
  QList<Message> messages() const;

 private:
  struct Entry {
    std::uint32_t seq;
    Message message;
  };
  const QStringList& items_;
  QList<Entry> errors_;
};

}  // namespace vix::script
