/*
 * Gives back the reference a pulseOperation holds; unique_ptr skips a null one.
 */
#include "platform/pulse/pulseOperation.h"

#include <pulse/operation.h>

void pulseOperationRelease::operator()(pa_operation* operation) const {
    pa_operation_unref(operation);
}
