// SPDX-License-Identifier: Apache-2.0
#include "workspace/Selling.h"

#include <chrono>
#include <ctime>

namespace mixtal::workspace {

data::DateTime Now() {
    using namespace std::chrono;
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    ::localtime_r(&now, &local);
    const year_month_day day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                             std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return time_point_cast<milliseconds>(sys_days{day} + hours{local.tm_hour} +
                                         minutes{local.tm_min} + seconds{local.tm_sec});
}

documents::DocumentFiles PrintedDocuments(const data::Sale& sale) {
    return {sale.Label, sale.Mix, sale.Invoice, sale.File};
}

}  // namespace mixtal::workspace
