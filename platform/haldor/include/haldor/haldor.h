/* libhaldor: finds the services of one type on the local network by mDNS (DNS-SD), over the
 * Avahi daemon. One adapter per process: initialise it with the two callbacks and their
 * context, start discovery for a service type, stop it, and de-initialise it.
 *
 * The callbacks run on the adapter's own thread. `added` is called once for each service
 * instance that resolves to an IPv4 address: `ip` holds the four bytes of the address, first
 * byte first, `port` the port in host order, `name` the instance name (UTF-8). `removed` names
 * an instance that went away. A callback must not de-initialise the adapter.
 *
 * Every function returns 0 on success and -1 when it refused or failed. */
#ifndef HALDOR_HALDOR_H
#define HALDOR_HALDOR_H

#ifdef __cplusplus
extern "C" {
#endif

#define HALDOR_EXPORT __attribute__((visibility("default")))

typedef void (*haldor_service_added_cb)(unsigned char *ip, unsigned short port, char *name, void *context);
typedef void (*haldor_service_removed_cb)(char *name, void *context);

/* Refused while an adapter exists, and without an `added` callback. The daemon need not run
 * yet: discovery begins once it is reached, and again after it restarted. */
HALDOR_EXPORT int initializemDNSAdapter(haldor_service_added_cb added, haldor_service_removed_cb removed,
                                        void *context);
/* `serviceType` is "_name._tcp" or "_name._udp" (a name of 1 to 15 letters, digits and
 * hyphens); anything else is refused. Refused without an adapter or while discovery runs. */
HALDOR_EXPORT int startServiceDiscovery(const char *serviceType);
/* Ends discovery; no callback follows once it has returned. */
HALDOR_EXPORT int stopServiceDiscovery(void);
/* Stops discovery and the adapter's thread (joined before it returns) and forgets the
 * callbacks and their context. */
HALDOR_EXPORT int deinitializemDNSAdapter(void);

#ifdef __cplusplus
}
#endif

#endif
