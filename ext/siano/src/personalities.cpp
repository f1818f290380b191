/*
 * Answers which USB sticks are supported and builds the path of the firmware file one needs for a
 * device mode, all from one constant table. The support check and the index lookup require an
 * exact vendor and product pair, while the firmware lookup is looser. The table never changes, so
 * calls need no set order.
 */
#include "personalities.h"

#include "vemo/mibu_file.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"

namespace {

constexpr int kModes = 11;

struct Personality {
    const char *name;
    uint16_t vendor_id;
    uint16_t product_id;
    const char *firmware[kModes]; // by device mode; 0 and 1 DVB-T, 5 ISDB-T
};

constexpr const char *kNova = "dvb_nova_12mhz_b0.inp";
constexpr const char *kNovaIsdbt = "isdbt_nova_12mhz_b0.inp";
constexpr const char *kRio = "dvb_rio.inp";
constexpr const char *kRioIsdbt = "isdbt_rio.inp";

// A row's position is the index that the lookup returns and the enumeration takes. Fill all 11
// modes: an omitted entry would be null, and the path function dereferences it.
constexpr Personality prs_arr[] = {
    {"Siano Nice", 0x187F, 0x0202, {kNova, kNova, "", "", "", kNovaIsdbt, "", "", "", "", ""}},
    {"Siano Nova", 0x187F, 0x0201, {kNova, kNova, "", "", "", kNovaIsdbt, "", "", "", "", ""}},
    {"Zorbi_tikku", 0x1D19, 0x3101, {kNova, kNova, "", "", "", kNovaIsdbt, "", "", "", "", ""}},
    {"Dexatek_SbtvdHD", 0x3275, 0x0080, {kRio, "", "", "", "", kRioIsdbt, "", "", "", "", ""}},
    {"Siano Rio", 0x187F, 0x0600, {kRio, "", "", "", "", kRioIsdbt, "", "", "", "", ""}},
    {"Hauppauge_MiniStick", 0x2040, 0x5500, {kNova, kNova, "", "", "", kNovaIsdbt, "", "", "", "", ""}},
    {"Hauppauge_Aero", 0x2040, 0x5520, {kNova, kNova, "", "", "", kNovaIsdbt, "", "", "", "", ""}},
};
constexpr int kCount = static_cast<int>(sizeof prs_arr / sizeof prs_arr[0]);

// The firmware file of a stick. Vendor and product are judged separately: a known product
// under any known vendor id gets its chip's file; "" when there is none.
const char *firmware_name(uint16_t vendor_id, uint16_t product_id, int mode) {
    if (mode < 0 || mode >= kModes)
        return "";
    bool vendor_known = false;
    for (const Personality &p : prs_arr)
        vendor_known = vendor_known || p.vendor_id == vendor_id;
    if (!vendor_known)
        return "";
    // The first row with the product wins, whatever its vendor: 0x187F with 0x5500 gets kNova in
    // mode 0, though sms_adr_find_device returns -1 for that pair.
    for (const Personality &p : prs_arr) {
        if (p.product_id == product_id)
            return p.firmware[mode];
    }
    return "";
}

} // namespace

extern "C" {

int sms_adr_find_device(uint16_t vendor_id, uint16_t product_id) {
    for (int i = kCount - 1; i >= 0; --i) {
        if (prs_arr[i].vendor_id == vendor_id && prs_arr[i].product_id == product_id)
            return i;
    }
    return -1;
}

int sms_adr_is_device_supported(uint16_t vendor_id, uint16_t product_id) {
    return sms_adr_find_device(vendor_id, product_id) >= 0;
}

int sms_adr_get_num_personalities(void) {
    return kCount;
}

void sms_adr_enumerate_personalities(int index, uint16_t *vendor_id, uint16_t *product_id) {
    // On a bad index or null pointer the outputs stay untouched, with no error reported.
    if (index < 0 || index >= kCount || !vendor_id || !product_id)
        return;
    *vendor_id = prs_arr[index].vendor_id;
    *product_id = prs_arr[index].product_id;
}

int sms_adr_get_firmware_path(uint16_t vendor_id, uint16_t product_id, int mode, char *buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    const char *name = firmware_name(vendor_id, product_id, mode);
    // Without this, an empty name would be joined to the folder and reported as success.
    if (!*name)
        return 0;
    char *folder = nullptr;
    if (mibu_manager_get_lib_dir(&folder) != MIBU_OK || !folder)
        return 0;
    const int joined = mibu_file_path_join(buffer, static_cast<size_t>(size), folder, name, 0);
    // The folder string is owned here and freed whether or not the join succeeded.
    mibu_mem_free(folder);
    return joined == MIBU_OK ? 1 : 0;
}

} // extern "C"
