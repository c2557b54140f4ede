/*
 * Keeps one replaceable host pointer and falls back to a static do-nothing host, so callers need
 * no null test.
 */
#include "model/ModelHost.h"

namespace {
ModelHost defaultHost;
ModelHost* installed = nullptr;
}  // namespace

ModelHost& ModelHost::Current() { return installed ? *installed : defaultHost; }

void ModelHost::Install(ModelHost* host) { installed = host; }
