#include "model/ModelHost.h"

namespace {
ModelHost defaultHost;
ModelHost* installed = nullptr;
}

ModelHost& ModelHost::Current() { return installed ? *installed : defaultHost; }

void ModelHost::Install(ModelHost* host) { installed = host; }
