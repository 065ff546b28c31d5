#pragma once

#include <QVariantList>

// The values bound to one run of a store statement, in the order of its placeholders.
using StoreValues = QVariantList;
