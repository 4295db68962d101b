/*
 * Hands out one shared Services, built on the first call to Platform.
 */
#include "Services.h"

namespace mj {

Services& Platform() {
    static Services services;
    return services;
}

}  // namespace mj
