#include "platform/WorkConfinement.h"

// Windows has no way for a thread to keep the right to change one folder only: a restricted
// token (which a thread may take up by impersonation) and an AppContainer narrow access by the
// security identities in each file's access list, not by where the file is, so none allows this
// folder and refuses the rest without changing access lists on disk. The work goes on unconfined.
bool confineThreadToFolder(const FolderHandle &)
{
    return false;
}
