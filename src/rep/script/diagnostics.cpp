#include "rep/script/diagnostics.h"

#include <algorithm>

namespace vix::script {

void Diagnostics::error(const Pos& p, const QString& text) {
  if (full()) return;
  Message m;
  m.kind = Message::Kind::Error;
  m.item = p.item < items_.size() ? items_[p.item] : QString();
  m.line = p.line;
  m.column = p.col;
  m.text = text;
  errors_.push_back({p.seq, std::move(m)});
}

QList<Message> Diagnostics::messages() const {
  QList<Entry> sorted = errors_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
  QList<Message> out;
  out.reserve(sorted.size());
  for (const Entry& e : sorted) out.push_back(e.message);
  return out;
}

}  // namespace vix::script
