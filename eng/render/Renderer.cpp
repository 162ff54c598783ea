/*
 * Turns a component's materials, property block and sorting values into draw items. A subclass
 * supplies the mesh, texture and draw source through virtual calls, and AppendDrawItems combines
 * them with the state held here. RenderState asks IsDrawn first, because AppendDrawItems does not
 * check it again. One flag tells whether the first material is this renderer's own instance, so
 * code that puts a shared material in that slot has to clear it.
 */
#include "eng/render/Renderer.h"

#include "eng/core/Fields.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/DrawList.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"

#include <algorithm>

namespace eng {

Renderer::Renderer(const Renderer& other)
    : Component(other)
    , enabled(other.enabled)
    , sortingLayer(other.sortingLayer)
    , sortingOrder(other.sortingOrder)
    , m_materials(other.m_materials)
    , m_block(other.m_block)
{
}

Renderer& Renderer::operator=(const Renderer& other)
{
    if (this == &other) return *this;
    Component::operator=(other);
    enabled = other.enabled;
    sortingLayer = other.sortingLayer;
    sortingOrder = other.sortingOrder;
    m_materials = other.m_materials;
    m_block = other.m_block;
    m_owns_instance = false;
    return *this;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const
{
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    // Only the first slot changes; materials for further submeshes stay as they are.
    if (m_materials.empty())
        m_materials.push_back(std::move(material));
    else
        m_materials.front() = std::move(material);
    m_owns_instance = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    m_materials = std::move(materials);
    m_owns_instance = false;
}

Material& Renderer::GetMaterial()
{
    // The clone takes over slot 0, so later calls return the same object until the flag is
    // cleared. Without a source, a default-constructed material named "Default (Instance)" fills
    // the slot.
    if (!m_owns_instance || m_materials.empty() || !m_materials.front()) {
        std::shared_ptr<Material> source = SharedMaterial();
        auto instance = source ? std::make_shared<Material>(*source) : std::make_shared<Material>();
        instance->name = (source ? source->name : std::string("Default")) + " (Instance)";
        if (m_materials.empty())
            m_materials.push_back(std::move(instance));
        else
            m_materials.front() = std::move(instance);
        m_owns_instance = true;
    }
    return *m_materials.front();
}

bool Renderer::IsDrawn() const
{
    return enabled && GetEntity().ActiveInHierarchy() && !IsDestroyPending();
}

void Renderer::AppendDrawItems(std::vector<DrawItem>& items) const
{
    std::shared_ptr<const Mesh> mesh = DrawMesh();
    // Leaving before emplace_back means a missing or empty mesh adds no item at all.
    if (!mesh || mesh->VertexCount() == 0) return;
    size_t first = items.size();
    DrawItem& item = items.emplace_back();
    item.source = Source();
    item.renderer = GetObjectId();
    item.entity = GetEntity().GetObjectId();
    item.world = DrawsInWorldSpace() ? Matrix4x4::Identity() : GetTransform().LocalToWorldMatrix();
    item.block = m_block;
    item.main_texture = DrawTexture();
    item.sorting_layer = sortingLayer;
    item.sorting_order = sortingOrder;
    item.billboard = Billboard();
    item.still = drawsStill;
    // At least 1, so a renderer without materials still gets one item, with a null material. The
    // reference item must not be used once copies are pushed, since growth can move the storage;
    // hence items[first].
    size_t count = std::max<size_t>(m_materials.size(), 1);
    int last_submesh = std::max(mesh->SubMeshCount() - 1, 0);
    // One item per material, each drawing its submesh (the last submesh again for extra materials).
    for (size_t i = 1; i < count; ++i)
        items.push_back(items[first]);
    for (size_t i = 0; i < count; ++i) {
        DrawItem& made = items[first + i];
        made.material = i < m_materials.size() ? m_materials[i] : nullptr;
        // With two submeshes and three materials, the items draw submeshes 0, 1 and 1.
        made.submesh = std::min(static_cast<int>(i), last_submesh);
        // The last item takes the local pointer itself, which leaves mesh null; last_submesh is
        // therefore worked out before the loop.
        if (i + 1 < count)
            made.mesh = mesh;
        else
            made.mesh = std::move(mesh);
    }
}

void Renderer::Reflect(Fields& fields)
{
    fields.Add("enabled", enabled);
    fields.Add("sortingLayer", sortingLayer);
    fields.Add("sortingOrder", sortingOrder);
    // Materials read from a file are shared ones: an instance this renderer owned is let go.
    fields.Add("materials", m_materials).OnWrite([this] { m_owns_instance = false; });
}

} // namespace eng
