// The registry of the Linux tests: the INI stand-in, in memory.
#include "IniRegistry.h"
#include "InstallerTestSupport.h"

namespace {

// Adapts an in-memory IniRegistry to the interface the tests use. What Set writes is what code
// reading through Reader sees, since both reach registry_. The view given to Set is dropped, in
// line with HasViews answering false.
class IniTestRegistry : public TestRegistry {
public:
    // The reference is valid only as long as this object lives.
    Registry& Reader() override { return registry_; }
    void Set(RegistryRoot root, const std::string& key, const std::string& name, const std::string& value,
             RegistryView) override {
        registry_.set(root, key, name, value);
    }
    void DeleteKey(RegistryRoot root, const std::string& key) override { registry_.deleteKey(root, key); }
    bool HasKey(RegistryRoot root, const std::string& key) override { return registry_.hasKey(root, key); }
    bool HasViews() const override { return false; }

private:
    IniRegistry registry_;
};

}  // namespace

std::unique_ptr<TestRegistry> MakeTestRegistry() { return std::make_unique<IniTestRegistry>(); }
