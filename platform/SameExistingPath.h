#pragma once

#include <QString>

// True when both paths name the same existing file or folder, however they are spelt: through
// links, with other separators or a trailing one, or in another letter case where the file
// system ignores case. A missing path is the same as nothing.
bool sameExistingPath(const QString &first, const QString &second);
