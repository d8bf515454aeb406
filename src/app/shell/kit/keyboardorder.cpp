#include "shell/kit/keyboardorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <tuple>

namespace qor {

namespace {

// The widgets `layout` places, in its order; a nested layout's where it stands.
void AddLayoutOrder(QLayout* layout, QList<QWidget*>& out) {
  struct Placed {
    int row;
    int column;
    QLayoutItem* item;
  };
  QList<Placed> items;
  auto* grid = qobject_cast<QGridLayout*>(layout);
  auto* form = qobject_cast<QFormLayout*>(layout);
  for (int i = 0; i < layout->count(); ++i) {
    Placed p{0, i, layout->itemAt(i)};
    int rowSpan = 0, columnSpan = 0;
    QFormLayout::ItemRole role = QFormLayout::LabelRole;
    if (grid) {
      grid->getItemPosition(i, &p.row, &p.column, &rowSpan, &columnSpan);
    } else if (form) {
      form->getItemPosition(i, &p.row, &role);
      p.column = role;
    }
    items << p;
  }
  std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
    return std::tie(a.row, a.column) < std::tie(b.row, b.column);
  });
  if (const auto* box = qobject_cast<QBoxLayout*>(layout);
      box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop))
    std::reverse(items.begin(), items.end());
  for (const Placed& p : items) {
    if (QWidget* w = p.item->widget())
      out << w;
    else if (QLayout* inner = p.item->layout())
      AddLayoutOrder(inner, out);
  }
}

// Whether two places are one row: their heights overlap by at least half the lower one.
bool OneRow(const QRect& a, const QRect& b) {
  const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
  return overlap > 0 && overlap * 2 >= std::min(a.height(), b.height());
}

// `widgets` in reading order by their places: rows top to bottom, left to right in a row.
void SortByPlace(QList<QWidget*>& widgets) {
  std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget* a, const QWidget* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  QList<QList<QWidget*>> rows;
  for (QWidget* w : widgets) {
    if (rows.isEmpty() || !OneRow(rows.last().first()->geometry(), w->geometry())) rows.append(QList<QWidget*>());
    rows.last() << w;
  }
  widgets.clear();
  for (QList<QWidget*>& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    widgets << row;
  }
}

// The child widgets of `w` (not windows of their own): those its layout places in its
// order, then the others by their places.
QList<QWidget*> OrderedChildren(const QWidget* w) {
  QList<QWidget*> children;
  for (QObject* o : w->children())
    if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow()) children << c;
  QList<QWidget*> placed;
  if (w->layout()) AddLayoutOrder(w->layout(), placed);
  placed.removeIf([&](QWidget* c) { return !children.contains(c); });
  QList<QWidget*> rest;
  for (QWidget* c : children)
    if (!placed.contains(c)) rest << c;
  SortByPlace(rest);
  return placed + rest;
}

// Every widget inside `w`, each before the widgets inside it, in the order of the layouts.
void AddWidgetOrder(const QWidget* w, QList<QWidget*>& out) {
  for (QWidget* c : OrderedChildren(w)) {
    out << c;
    AddWidgetOrder(c, out);
  }
}

QList<QWidget*> WidgetOrder(const QWidget* root) {
  QList<QWidget*> all;
  AddWidgetOrder(root, all);
  return all;
}

bool IsStop(const QWidget* w, const QWidget* root) {
  return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isEnabled() &&
         w->isVisibleTo(root) && !w->size().isEmpty();
}

// The stop that holds `w` (`w` itself or the nearest stop around it), else `w`.
const QWidget* HoldingStop(const QWidget* w, const QWidget* root) {
  for (const QWidget* p = w; p && p != root; p = p->parentWidget())
    if (IsStop(p, root)) return p;
  return w;
}

bool IsField(const QWidget* w) {
  if (qobject_cast<const QTabBar*>(w)) return false;
  if (qobject_cast<const QAbstractButton*>(w))
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
  return true;
}

// -- Alt letters

// A caption with an Alt letter: of a widget, or of tab `tab` of a tab bar.
struct TCaption {
  QWidget* Widget;
  int Tab = -1;

  QString Text() const {
    if (auto* bar = qobject_cast<QTabBar*>(Widget)) return bar->tabText(Tab);
    if (auto* label = qobject_cast<QLabel*>(Widget)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(Widget)) return group->title();
    return static_cast<QAbstractButton*>(Widget)->text();
  }
  void SetText(const QString& text) const {
    if (auto* bar = qobject_cast<QTabBar*>(Widget))
      bar->setTabText(Tab, text);
    else if (auto* label = qobject_cast<QLabel*>(Widget))
      label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(Widget))
      group->setTitle(text);
    else
      static_cast<QAbstractButton*>(Widget)->setText(text);
  }
};

// The Alt letter of `text` in lower case ("&Algus": 'a'); a null character for none.
QChar AltLetter(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i)
    if (text[i] == u'&') {
      if (text[i + 1] != u'&') return text[i + 1].toLower();
      ++i;  // "&&" is an ampersand
    }
  return {};
}

// `text` without its Alt letter's mark, ampersands kept as "&&".
QString PlainText(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'&' || i + 1 == text.size()) {
      plain += text[i];
    } else if (text[i + 1] == u'&') {
      plain += QStringLiteral("&&");
      ++i;
    }
  }
  return plain;
}

// Whether `w` shows when its window does, counting a page of a stack as shown: nothing
// around it was hidden on purpose (a widget made under a hidden page shows with the page).
bool Shown(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w; p && p != window; p = p->parentWidget())
    if (p->isHidden() && p->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
        !qobject_cast<const QStackedWidget*>(p->parentWidget()))
      return false;
  return true;
}

// The pages of stacks that `w` stands on: the stack and the page under it.
QHash<const QWidget*, const QWidget*> PagesOf(const QWidget* w, const QWidget* window) {
  QHash<const QWidget*, const QWidget*> pages;
  for (const QWidget* p = w; p && p != window; p = p->parentWidget())
    if (const auto* stack = qobject_cast<const QStackedWidget*>(p->parentWidget())) pages.insert(stack, p);
  return pages;
}

// Whether two captions may show together: not on two pages of one stack.
bool Together(const QHash<const QWidget*, const QWidget*>& a, const QHash<const QWidget*, const QWidget*>& b) {
  for (auto it = a.cbegin(); it != a.cend(); ++it)
    if (b.contains(it.key()) && b.value(it.key()) != it.value()) return false;
  return true;
}

QList<TCaption> CaptionsOf(QWidget* window) {
  QList<TCaption> captions;
  for (QWidget* w : WidgetOrder(window)) {
    if (!Shown(w, window)) continue;
    if (auto* bar = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabVisible(i)) captions.append({w, i});
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->buddy()) captions.append({w});
    } else if (qobject_cast<QGroupBox*>(w)) {
      captions.append({w});
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      const auto* tool = qobject_cast<QToolButton*>(button);
      if (!tool || !tool->defaultAction()) captions.append({w});
    }
  }
  return captions;
}

// `plain` with the Alt letter on a letter none of `used` holds: a word's first letter
// first; empty when there is none.
QString WithFreeLetter(const QString& plain, const QList<QChar>& used) {
  QList<qsizetype> starts, others;
  for (qsizetype i = 0; i < plain.size(); ++i) {
    if (!plain[i].isLetter() || plain[i] == u'&') continue;
    (i == 0 || !plain[i - 1].isLetterOrNumber() ? starts : others) << i;
  }
  for (qsizetype i : starts + others)
    if (!used.contains(plain[i].toLower())) return QString(plain).insert(i, u'&');
  return {};
}

// The letters that the window's own actions take as Alt+letter shortcuts (a picker's
// "Alt+T": work kinds), which no caption may show.
QList<QChar> ActionLetters(const QWidget* window) {
  QList<QChar> letters;
  QList<QAction*> actions = window->actions();
  for (QAction* a : window->findChildren<QAction*>()) actions << a;
  for (const QAction* a : actions)
    for (const QKeySequence& key : a->shortcuts()) {
      if (key.count() != 1 || key[0].keyboardModifiers() != Qt::AltModifier) continue;
      const int code = key[0].key();
      if (code >= Qt::Key_A && code <= Qt::Key_Z) letters << QChar(code).toLower();
    }
  return letters;
}

}  // namespace

QList<QWidget*> TabStops(const QWidget* root) {
  QList<QWidget*> stops = WidgetOrder(root);
  stops.removeIf([root](const QWidget* w) { return !IsStop(w, root); });
  return stops;
}

QWidget* NextTabStop(const QWidget* root, const QWidget* from, bool next) {
  const QList<QWidget*> all = WidgetOrder(root);
  const qsizetype n = all.size();
  const qsizetype at = from ? all.indexOf(HoldingStop(from, root)) : -1;
  for (qsizetype step = 1; step <= n; ++step) {
    const qsizetype i = at < 0 ? (next ? step - 1 : n - step) : (at + (next ? step : n - step)) % n;
    if (IsStop(all[i], root)) return all[i];
  }
  return nullptr;
}

QWidget* FirstField(const QWidget* root) {
  for (QWidget* stop : TabStops(root))
    if (IsField(stop)) return stop;
  return nullptr;
}

void SpreadAltLetters(QWidget* window) {
  const QList<TCaption> captions = CaptionsOf(window);
  const QList<QChar> taken = ActionLetters(window);
  QList<QChar> letters;
  QList<QHash<const QWidget*, const QWidget*>> pages;
  for (const TCaption& c : captions) {
    letters << AltLetter(c.Text());
    pages << PagesOf(c.Widget, window);
  }
  for (qsizetype i = 0; i < captions.size(); ++i) {
    const bool lacking = letters[i].isNull() && qobject_cast<const QPushButton*>(captions[i].Widget);
    if (letters[i].isNull() && !lacking) continue;
    bool shared = taken.contains(letters[i]);
    QList<QChar> used = taken;
    for (qsizetype j = 0; j < captions.size(); ++j) {
      if (j == i || letters[j].isNull() || !Together(pages[i], pages[j])) continue;
      used << letters[j];
      if (j < i && letters[j] == letters[i]) shared = true;
    }
    if (!shared && !lacking) continue;
    // Without a free letter the caption keeps its words and loses its letter.
    const QString plain = PlainText(captions[i].Text());
    const QString moved = WithFreeLetter(plain, used);
    if (moved.isEmpty() && lacking) continue;
    captions[i].SetText(moved.isEmpty() ? plain : moved);
    letters[i] = AltLetter(moved);
  }
}

void SetButtonCaption(QAbstractButton* button, const QString& caption) {
  if (PlainText(button->text()) == PlainText(caption)) return;
  button->setText(caption);
  if (button->window()->isVisible()) SpreadAltLetters(button->window());
}

}  // namespace qor
