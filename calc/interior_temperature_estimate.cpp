#include "calc/interior_temperature_estimate.h"

float interiorTempEstimate[seasonCount];
