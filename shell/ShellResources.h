#pragma once

#include <QtGlobal>

// The shell's icon lives in a resource of a static library, registered by hand before use.
inline void initShellResources()
{
    Q_INIT_RESOURCE(shell);
}
