#include "DateNames.h"

#include <QLocale>

#include "Texts.h"

namespace platform {

DateNames localDateNames() {
    const QLocale locale;
    DateNames names;
    // The toolkit numbers the days from Monday (1) to Sunday (7).
    for (int d = 0; d < 7; ++d) names.days[static_cast<size_t>(d)] = toCp1252(locale.dayName(d == 0 ? 7 : d));
    for (int m = 0; m < 12; ++m) names.months[static_cast<size_t>(m)] = toCp1252(locale.monthName(m + 1));
    return names;
}

}  // namespace platform
