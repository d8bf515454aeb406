/*
 * Stores a new auto-completer in the session; the callback fetches the question windows only when
 * it is called.
 */
#include "shell/schedule/globalautocomplete.h"

#include "views/schedule/autocompletegraafik.h"

namespace qor {

void InitGlobalAutoComplete(TSessionContext& session, TVIXFBUIBDB& connection, const TUserRights& rights) {
  session.AutoComplete =
      MakeProgramAutoComplete(connection, rights, []() -> vix::opf::IUserQuestions& { return WindowQuestions(); });
}

}  // namespace qor
