/* haldor_probe TYPE SECONDS NAME=A.B.C.D:PORT...: browses for TYPE until every named service
 * was found at its address and port, twice (discovery is stopped and started again in
 * between); exits 0 then, 1 when SECONDS passed first or a service came at another address. */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "haldor/haldor.h"

#define MAX_SERVICES 8

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
static char names[MAX_SERVICES][128];
static char addresses[MAX_SERVICES][32];
static int found[MAX_SERVICES];
static int wrong;
static int count;

static void added(unsigned char *ip, unsigned short port, char *name, void *context) {
    char address[32];
    snprintf(address, sizeof address, "%u.%u.%u.%u:%u", ip[0], ip[1], ip[2], ip[3], port);
    printf("found '%s' at %s (context %s)\n", name, address, (const char *)context);
    fflush(stdout);
    pthread_mutex_lock(&lock);
    for (int i = 0; i < count; ++i) {
        if (strcmp(names[i], name) == 0) {
            if (strcmp(addresses[i], address) == 0)
                found[i] = 1;
            else
                wrong = 1;
        }
    }
    pthread_cond_broadcast(&changed);
    pthread_mutex_unlock(&lock);
}

static void removed(char *name, void *context) {
    (void)context;
    printf("removed '%s'\n", name);
}

static int wait_for_all(const struct timespec *deadline) {
    pthread_mutex_lock(&lock);
    for (;;) {
        int all = 1;
        for (int i = 0; i < count; ++i)
            all = all && found[i];
        if (all || wrong || pthread_cond_timedwait(&changed, &lock, deadline) != 0)
            break;
    }
    int all = !wrong;
    for (int i = 0; i < count; ++i) {
        all = all && found[i];
        found[i] = 0;
    }
    pthread_mutex_unlock(&lock);
    return all;
}

int main(int argc, char **argv) {
    if (argc < 4 || argc - 3 > MAX_SERVICES) {
        fprintf(stderr, "usage: %s TYPE SECONDS NAME=A.B.C.D:PORT...\n", argv[0]);
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        char *equals = strrchr(argv[i], '=');
        if (equals == NULL)
            return 2;
        snprintf(names[count], sizeof names[count], "%.*s", (int)(equals - argv[i]), argv[i]);
        snprintf(addresses[count], sizeof addresses[count], "%s", equals + 1);
        ++count;
    }
    struct timespec deadline;
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += atoi(argv[2]);

    static char context[] = "probe";
    if (initializemDNSAdapter(added, removed, context) != 0 || initializemDNSAdapter(added, removed, context) == 0) {
        fprintf(stderr, "the adapter did not come up once\n");
        return 1;
    }
    int ok = startServiceDiscovery(argv[1]) == 0 && wait_for_all(&deadline);
    ok = ok && stopServiceDiscovery() == 0 && startServiceDiscovery(argv[1]) == 0 && wait_for_all(&deadline);
    stopServiceDiscovery();
    ok = deinitializemDNSAdapter() == 0 && ok;
    printf(ok ? "all found, twice\n" : "not all found at their addresses\n");
    return ok ? 0 : 1;
}
