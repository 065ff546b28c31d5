#include "SchemaCatalog.h"
