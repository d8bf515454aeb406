/*
 * Turns the Delete key and the delete action of a list into one path: a key filter owned by the
 * list triggers the action, and a second slot on that action checks whether the list ran empty.
 */
#include "shell/monthdetails/listdeletekey.h"

#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <utility>

namespace qor {

namespace {

// Hands the list's Delete key (without a modifier) to `onDelete`; the key goes no further.
class TDeleteKeyFilter : public QObject {
 public:
  TDeleteKeyFilter(QObject* parent, std::function<void()> onDelete) : QObject(parent), onDelete_(std::move(onDelete)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        onDelete_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onDelete_;
};

}  // namespace

void WireListDelete(QAbstractItemView* list, QAction* del, std::function<bool()> offered,
                    std::function<void()> emptied) {
  list->installEventFilter(new TDeleteKeyFilter(list, [del, offered = std::move(offered)] {
    if (offered()) del->trigger();
  }));
  // With the list as context object the connection ends when the list is destroyed, even if the
  // action lives longer. Rows are counted under the view's root index, so top-level rows decide.
  QObject::connect(del, &QAction::triggered, list, [list, emptied = std::move(emptied)] {
    if (list->window()->focusWidget() == list && list->model()->rowCount(list->rootIndex()) == 0) emptied();
  });
}

}  // namespace qor
