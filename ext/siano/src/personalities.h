// The sticks the receiver may open and their firmware files, handed to the stick library at
// every attach attempt.
#pragma once

#include <cstdint>

extern "C" {
int sms_adr_is_device_supported(uint16_t vendor_id, uint16_t product_id);
int sms_adr_find_device(uint16_t vendor_id, uint16_t product_id);
int sms_adr_get_num_personalities(void);
void sms_adr_enumerate_personalities(int index, uint16_t *vendor_id, uint16_t *product_id);
// 1 with "<library folder>/<file>" in the buffer; 0 when the stick or mode has no file, the
// library folder is unknown or the path does not fit.
int sms_adr_get_firmware_path(uint16_t vendor_id, uint16_t product_id, int mode, char *buffer, int size);
}
