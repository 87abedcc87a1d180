// A stand-in for the camera-manager service, to drive the camera path of a
// running Talvo by hand. It creates "vpe_to_hmi" (owner-only), sends the
// messages typed on standard input as "<type> <value>" lines, and prints every
// message Talvo writes to "hmi_to_vpe". "status" sends the status request
// 4608; "quit" (or end of input) ends it. The queue stays: the program keeps
// reading it, and a later vpe_peer writes to it again.
//
//   build/tools/vpe_peer                 # then type e.g.: 1047 23
//   build/tools/vpe_peer --prefix test_  # queues test_hmi_to_vpe / test_vpe_to_hmi

#include <sys/stat.h>

#include <atomic>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <boost/interprocess/permissions.hpp>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace bip = boost::interprocess;

namespace {

const char kUsage[] =
    "usage: vpe_peer [--prefix PREFIX]\n"
    "Stands in for the camera-manager service of a running Talvo: creates the\n"
    "queue \"vpe_to_hmi\" (owner-only), sends the messages typed on standard\n"
    "input as \"<type> <value>\" lines (e.g. 1047 23), and prints every message\n"
    "Talvo writes to \"hmi_to_vpe\". \"status\" sends the status request 4608;\n"
    "\"quit\" (or end of input) ends it; the queue stays for the program, which\n"
    "keeps reading it, and for the next vpe_peer.\n"
    "  --prefix PREFIX   the queues PREFIXvpe_to_hmi and PREFIXhmi_to_vpe\n";

}  // namespace

int main(int argc, char** argv) {
    std::string prefix;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::cout << kUsage;
            return 0;
        }
        if (std::strcmp(argv[i], "--prefix") == 0 && i + 1 < argc) {
            prefix = argv[++i];
            continue;
        }
        std::cerr << "vpe_peer: unknown argument " << argv[i] << "\n" << kUsage;
        return 2;
    }
    const std::string toHmi = prefix + "vpe_to_hmi";
    const std::string fromHmi = prefix + "hmi_to_vpe";

    std::unique_ptr<bip::message_queue> out;
    try {
        out = std::make_unique<bip::message_queue>(bip::open_or_create, toHmi.c_str(), 1024, 8,
                                                   bip::permissions(S_IRUSR | S_IWUSR));
    } catch (const bip::interprocess_exception& e) {
        std::cerr << "cannot create " << toHmi << ": " << e.what() << "\n";
        return 1;
    }

    std::atomic<bool> done{false};
    std::thread reader([&] {
        std::unique_ptr<bip::message_queue> in;
        while (!done) {
            if (!in) {
                try {
                    in = std::make_unique<bip::message_queue>(bip::open_only, fromHmi.c_str());
                    std::cout << "reading " << fromHmi << std::endl;
                } catch (const bip::interprocess_exception&) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    continue;
                }
            }
            std::int32_t m[2] = {0, 0};
            bip::message_queue::size_type size = 0;
            unsigned int priority = 0;
            const auto deadline =
                boost::posix_time::microsec_clock::universal_time() + boost::posix_time::milliseconds(100);
            try {
                if (in->timed_receive(m, sizeof m, size, priority, deadline) && size == sizeof m)
                    std::cout << "from HMI: " << m[0] << " " << m[1] << std::endl;
            } catch (const bip::interprocess_exception& e) {
                std::cout << "read failed: " << e.what() << std::endl;
                in.reset();
            }
        }
    });

    std::cout << "writing " << toHmi << "; type \"<type> <value>\", \"status\" or \"quit\"" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "quit") break;
        std::int32_t m[2] = {0, 0};
        if (line == "status") {
            m[0] = 4608;
        } else {
            std::istringstream fields(line);
            if (!(fields >> m[0] >> m[1])) {
                std::cout << "expected \"<type> <value>\"" << std::endl;
                continue;
            }
        }
        if (!out->try_send(m, sizeof m, 1)) std::cout << "queue full, dropped" << std::endl;
    }
    done = true;
    reader.join();
    // The queue is left in place: the program has it open and reads on, and
    // a queue made anew under the name would be one nobody reads.
    return 0;
}
