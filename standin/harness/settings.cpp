// The stand-in's process-wide switches.
#include "standin/harness/settings.h"

namespace standin {

Settings& settings() {
    static Settings* s = new Settings;  // never destroyed: library threads may outlive static teardown
    return *s;
}

}  // namespace standin
