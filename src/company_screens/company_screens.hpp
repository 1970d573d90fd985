#pragma once
// Registers the company's screens (employee list, organisation chart, company information) and
// the components their layouts name.
namespace CompanyScreens {
void Register();
}
