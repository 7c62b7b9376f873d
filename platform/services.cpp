#include "platform/services.h"

namespace platform {

TServices& Services() {
    static TServices Current{MakeMessageErrorBox(), MakeSystemPrinter()};
    return Current;
}

} // namespace platform
