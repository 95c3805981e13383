// DosScanEnv, DosGetDateTime, DosQueryCtryInfo.
#include "country_info.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace dos {

namespace {

constexpr ULONG kDefaultCountry = 1;
constexpr ULONG kDefaultCodepage = 850;

// Where the field first appears in the format; npos when absent.
size_t FieldPosition(std::string_view format, std::string_view letters) {
    size_t best = std::string_view::npos;
    for (size_t i = 0; i + 1 < format.size(); ++i)
        if (format[i] == '%' && letters.find(format[i + 1]) != std::string_view::npos)
            best = std::min(best, i);
    return best;
}

char DateSeparator(std::string_view format) {
    for (size_t i = 0; i + 2 < format.size(); ++i)
        if (format[i] == '%' && format[i + 2] != '%')
            return format[i + 2];
    return '/';
}

void CopyText(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}

void FillFromLocale(COUNTRYINFO& info) {
    locale_t locale = newlocale(LC_TIME_MASK | LC_NUMERIC_MASK | LC_MONETARY_MASK, "", nullptr);
    if (!locale)
        locale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string_view dateFormat = nl_langinfo_l(D_FMT, locale);
    info.fsDateFmt = DateOrderOfFormat(dateFormat);
    info.szDateSeparator[0] = DateSeparator(dateFormat);
    const std::string_view timeFormat = nl_langinfo_l(T_FMT, locale);
    info.fsTimeFmt = FieldPosition(timeFormat, "HkT") != std::string_view::npos ? 1 : 0;
    info.szTimeSeparator[0] = ':';
    CopyText(info.szDecimal, sizeof info.szDecimal, nl_langinfo_l(RADIXCHAR, locale));
    CopyText(info.szThousandsSeparator, sizeof info.szThousandsSeparator,
             nl_langinfo_l(THOUSEP, locale));
    // The first character says where the symbol goes; the symbol follows.
    const char* currency = nl_langinfo_l(CRNCYSTR, locale);
    CopyText(info.szCurrency, sizeof info.szCurrency, *currency ? currency + 1 : "");
    info.szDataSeparator[0] = ',';
    info.cDecimalPlace = 2;
    freelocale(locale);
}

}  // namespace

ULONG DateOrderOfFormat(std::string_view format) {
    if (format == "%D")
        return 0;
    if (format == "%F")
        return 2;
    const size_t day = FieldPosition(format, "de");
    const size_t month = FieldPosition(format, "mbB");
    const size_t year = FieldPosition(format, "yYCG");
    if (day == std::string_view::npos || month == std::string_view::npos ||
        year == std::string_view::npos)
        return 0;
    if (year < month && month < day)
        return 2;
    if (year < day && day < month)
        return 3;
    if (day < month)
        return 1;
    return 0;
}

}  // namespace dos

APIRET DosScanEnv(PCSZ pszName, PCSZ* ppszValue) {
    if (!pszName || !ppszValue)
        return ERROR_INVALID_PARAMETER;
    const char* value = std::getenv(pszName);
    if (!value)
        return ERROR_ENVVAR_NOT_FOUND;
    *ppszValue = value;
    return NO_ERROR;
}

APIRET DosGetDateTime(PDATETIME pdt) {
    if (!pdt)
        return ERROR_INVALID_PARAMETER;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm tm;
    localtime_r(&now.tv_sec, &tm);
    pdt->hours = static_cast<UCHAR>(tm.tm_hour);
    pdt->minutes = static_cast<UCHAR>(tm.tm_min);
    pdt->seconds = static_cast<UCHAR>(tm.tm_sec);
    pdt->hundredths = static_cast<UCHAR>(now.tv_nsec / 10000000);
    pdt->day = static_cast<UCHAR>(tm.tm_mday);
    pdt->month = static_cast<UCHAR>(tm.tm_mon + 1);
    pdt->year = static_cast<USHORT>(tm.tm_year + 1900);
    pdt->timezone = static_cast<SHORT>(-tm.tm_gmtoff / 60);
    pdt->weekday = static_cast<UCHAR>(tm.tm_wday);
    return NO_ERROR;
}

APIRET DosQueryCtryInfo(ULONG cb, PCOUNTRYCODE pcc, PCOUNTRYINFO pci, PULONG pcbActual) {
    if (!pcc || !pci || !pcbActual)
        return ERROR_INVALID_PARAMETER;
    COUNTRYINFO info{};
    info.country = pcc->country ? pcc->country : dos::kDefaultCountry;
    info.codepage = pcc->codepage ? pcc->codepage : dos::kDefaultCodepage;
    dos::FillFromLocale(info);
    const ULONG size = std::min<ULONG>(cb, sizeof info);
    std::memcpy(pci, &info, size);
    *pcbActual = size;
    return NO_ERROR;
}
