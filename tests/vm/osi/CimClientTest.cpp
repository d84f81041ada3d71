#include "vm/osi/CimClient.h"
#include "tests/machine/TestBed.h"

namespace vex::test {
namespace {

TEST(CimClient, IsConnectedFromTheStart)
{
    CIMOMClient client;
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(client.GetNamespace(), "root\\CDMV2");
    EXPECT_EQ(hwxGetCimLogicalDevices(), "");
}

TEST(CimClient, ClassExistsAloneUnderANamelessParent)
{
    CIMOMClass widget("Widget", false);
    EXPECT_TRUE(widget.Exists());
    EXPECT_FALSE(widget.HasSubClasses());
    EXPECT_EQ(widget.GetNumberOfSubClasses(), 0U);
    EXPECT_EQ(widget.BeginSubClasses(), std::as_const(widget).EndSubClasses());
    EXPECT_FALSE(widget.IsParentOf("Widget"));

    EXPECT_EQ(widget.GetParentClass().GetParentClass().GetClassName(), "");
    EXPECT_FALSE(widget.IsDerivedFrom("Widget"));
    EXPECT_TRUE(widget.IsDerivedFrom(""));
    EXPECT_FALSE(CIMOMClass().IsDerivedFrom(""));
}

TEST(CimClient, ClassesAreValuesOrderedByName)
{
    auto original = std::make_unique<CIMOMClass>("Ab", true);
    const CIMOMClass copy(*original);
    CIMOMClass assigned;
    assigned = *original;
    original.reset();

    EXPECT_EQ(assigned.GetClassName(), "Ab");
    EXPECT_TRUE(copy == assigned);
    EXPECT_FALSE(copy < assigned);
    EXPECT_TRUE(copy < CIMOMClass("Abc", false));
    EXPECT_FALSE(copy == CIMOMClass("ab", false));
}

TEST(CimClient, RecordObtainsItsHierarchyOnceAndAnswersFromIt)
{
    struct Record : LinuxCIMOMClassImp {
        using LinuxCIMOMClassImp::LinuxCIMOMClassImp;
        void ObtainClassHierarchy(bool withSubClasses) const override
        {
            requests.push_back(withSubClasses);
            m_parent = CIMOMClass("Parent", false);
            m_subClasses = {CIMOMClass("B", false), CIMOMClass("A", false)};
            LinuxCIMOMClassImp::ObtainClassHierarchy(withSubClasses);
        }
        mutable std::vector<bool> requests;
    };

    const Record askedDown("Widget"), askedUp("Widget");
    EXPECT_TRUE(askedDown.IsParentOf("B"));
    EXPECT_EQ(askedDown.BeginSubClasses()->GetClassName(), "A");
    EXPECT_EQ(askedDown.requests, std::vector{true});

    EXPECT_TRUE(askedUp.IsDerivedFrom("Parent"));
    EXPECT_EQ(askedUp.GetNumberOfSubClasses(), 2U);
    EXPECT_EQ(askedUp.requests, std::vector{false});
}

} // namespace
} // namespace vex::test
