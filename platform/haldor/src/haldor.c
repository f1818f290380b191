/* The adapter over Avahi's client library. Its state changes on the calling threads under the
 * API lock and the poll's lock, and in the callbacks on the poll thread, which run with the
 * poll's lock held. The API lock is never taken on the poll thread: deinitialisation joins
 * that thread while holding it. */
#include "haldor/haldor.h"

#include <pthread.h>
#include <stdlib.h>
#include <string.h>

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/defs.h>
#include <avahi-common/domain.h>
#include <avahi-common/thread-watch.h>

struct pending_resolver {
    AvahiServiceResolver *resolver;
    struct pending_resolver *next;
};

static pthread_mutex_t api_lock = PTHREAD_MUTEX_INITIALIZER;
static _Thread_local int on_poll_thread;

static struct {
    AvahiThreadedPoll *poll;
    AvahiClient *client;
    AvahiServiceBrowser *browser;
    struct pending_resolver *resolvers;
    /* The type to browse for; empty while discovery is off. */
    char type[24];
    haldor_service_added_cb added;
    haldor_service_removed_cb removed;
    void *context;
} adapter;

/* "_name._tcp" or "_name._udp", the name of 1 to 15 letters, digits and hyphens. */
static int valid_service_type(const char *type) {
    if (type == NULL || type[0] != '_')
        return 0;
    size_t name = 0;
    const char *p = type + 1;
    for (; *p != '\0' && *p != '.'; ++p, ++name) {
        char c = *p;
        int ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok || name >= 15)
            return 0;
    }
    if (name == 0 || *p != '.')
        return 0;
    return strcmp(p, "._tcp") == 0 || strcmp(p, "._udp") == 0;
}

static void forget_resolver(AvahiServiceResolver *resolver) {
    for (struct pending_resolver **link = &adapter.resolvers; *link != NULL; link = &(*link)->next) {
        if ((*link)->resolver == resolver) {
            struct pending_resolver *gone = *link;
            *link = gone->next;
            free(gone);
            return;
        }
    }
}

static void close_browser(void) {
    while (adapter.resolvers != NULL) {
        struct pending_resolver *gone = adapter.resolvers;
        adapter.resolvers = gone->next;
        avahi_service_resolver_free(gone->resolver);
        free(gone);
    }
    if (adapter.browser != NULL) {
        avahi_service_browser_free(adapter.browser);
        adapter.browser = NULL;
    }
}

static void copy_name(char *target, size_t size, const char *name) {
    size_t length = name != NULL ? strnlen(name, size - 1) : 0;
    if (length > 0)
        memcpy(target, name, length);
    target[length] = '\0';
}

static void resolve_callback(AvahiServiceResolver *resolver, AvahiIfIndex interface, AvahiProtocol protocol,
                             AvahiResolverEvent event, const char *name, const char *type, const char *domain,
                             const char *host, const AvahiAddress *address, uint16_t port, AvahiStringList *txt,
                             AvahiLookupResultFlags flags, void *userdata) {
    (void)interface, (void)protocol, (void)type, (void)domain, (void)host, (void)txt, (void)flags, (void)userdata;
    on_poll_thread = 1;
    if (event == AVAHI_RESOLVER_FOUND && address != NULL && address->proto == AVAHI_PROTO_INET &&
        adapter.added != NULL) {
        unsigned char ip[4];
        char instance[AVAHI_LABEL_MAX];
        memcpy(ip, &address->data.ipv4.address, sizeof ip); /* network order: first byte first */
        copy_name(instance, sizeof instance, name);
        adapter.added(ip, port, instance, adapter.context);
    }
    forget_resolver(resolver);
    avahi_service_resolver_free(resolver);
}

static void browse_callback(AvahiServiceBrowser *browser, AvahiIfIndex interface, AvahiProtocol protocol,
                            AvahiBrowserEvent event, const char *name, const char *type, const char *domain,
                            AvahiLookupResultFlags flags, void *userdata) {
    (void)flags, (void)userdata;
    on_poll_thread = 1;
    if (event == AVAHI_BROWSER_NEW) {
        struct pending_resolver *entry = malloc(sizeof *entry);
        if (entry == NULL)
            return;
        entry->resolver = avahi_service_resolver_new(avahi_service_browser_get_client(browser), interface, protocol,
                                                     name, type, domain, AVAHI_PROTO_INET, 0, resolve_callback, NULL);
        if (entry->resolver == NULL) {
            free(entry);
            return;
        }
        entry->next = adapter.resolvers;
        adapter.resolvers = entry;
    } else if (event == AVAHI_BROWSER_REMOVE && adapter.removed != NULL) {
        char instance[AVAHI_LABEL_MAX];
        copy_name(instance, sizeof instance, name);
        adapter.removed(instance, adapter.context);
    }
}

static int open_browser(AvahiClient *client) {
    adapter.browser = avahi_service_browser_new(client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, adapter.type, NULL, 0,
                                                browse_callback, NULL);
    return adapter.browser != NULL ? 0 : -1;
}

/* Runs on the poll thread, and once inside avahi_client_new on the initialising thread. A
 * client that lost the daemon has lost its browser too; it is opened again once the daemon is
 * back. */
static void client_callback(AvahiClient *client, AvahiClientState state, void *userdata) {
    (void)userdata;
    if (state == AVAHI_CLIENT_S_RUNNING) {
        if (adapter.type[0] != '\0' && adapter.browser == NULL)
            open_browser(client);
    } else if (state == AVAHI_CLIENT_CONNECTING || state == AVAHI_CLIENT_FAILURE) {
        close_browser();
    }
}

int initializemDNSAdapter(haldor_service_added_cb added, haldor_service_removed_cb removed, void *context) {
    if (added == NULL || on_poll_thread)
        return -1;
    pthread_mutex_lock(&api_lock);
    int result = -1;
    if (adapter.poll == NULL) {
        adapter.added = added;
        adapter.removed = removed;
        adapter.context = context;
        adapter.type[0] = '\0';
        adapter.poll = avahi_threaded_poll_new();
        if (adapter.poll != NULL) {
            int error = 0;
            adapter.client = avahi_client_new(avahi_threaded_poll_get(adapter.poll), AVAHI_CLIENT_NO_FAIL,
                                              client_callback, NULL, &error);
            if (adapter.client != NULL && avahi_threaded_poll_start(adapter.poll) == 0) {
                result = 0;
            } else {
                if (adapter.client != NULL)
                    avahi_client_free(adapter.client);
                avahi_threaded_poll_free(adapter.poll);
            }
        }
        if (result != 0)
            memset(&adapter, 0, sizeof adapter);
    }
    pthread_mutex_unlock(&api_lock);
    return result;
}

int startServiceDiscovery(const char *serviceType) {
    if (!valid_service_type(serviceType) || on_poll_thread)
        return -1;
    pthread_mutex_lock(&api_lock);
    int result = -1;
    if (adapter.poll != NULL) {
        avahi_threaded_poll_lock(adapter.poll);
        if (adapter.type[0] == '\0') {
            copy_name(adapter.type, sizeof adapter.type, serviceType);
            result = 0;
            if (avahi_client_get_state(adapter.client) == AVAHI_CLIENT_S_RUNNING && open_browser(adapter.client) != 0) {
                adapter.type[0] = '\0';
                result = -1;
            }
        }
        avahi_threaded_poll_unlock(adapter.poll);
    }
    pthread_mutex_unlock(&api_lock);
    return result;
}

int stopServiceDiscovery(void) {
    if (on_poll_thread)
        return -1;
    pthread_mutex_lock(&api_lock);
    int result = -1;
    if (adapter.poll != NULL) {
        avahi_threaded_poll_lock(adapter.poll);
        if (adapter.type[0] != '\0') {
            close_browser();
            adapter.type[0] = '\0';
            result = 0;
        }
        avahi_threaded_poll_unlock(adapter.poll);
    }
    pthread_mutex_unlock(&api_lock);
    return result;
}

int deinitializemDNSAdapter(void) {
    if (on_poll_thread)
        return -1;
    pthread_mutex_lock(&api_lock);
    int result = -1;
    if (adapter.poll != NULL) {
        avahi_threaded_poll_stop(adapter.poll);
        close_browser();
        avahi_client_free(adapter.client);
        avahi_threaded_poll_free(adapter.poll);
        memset(&adapter, 0, sizeof adapter);
        result = 0;
    }
    pthread_mutex_unlock(&api_lock);
    return result;
}
