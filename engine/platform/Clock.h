/*
 * A plain local date and time, by default midnight on 1 January 1970.
 */
#pragma once

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

LocalDateTime localNow();

}  // namespace engine
