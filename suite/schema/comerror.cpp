#include "suite/schema/comerror.h"
